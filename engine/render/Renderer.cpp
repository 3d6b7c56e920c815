/*
 * Holds what a renderer draws with: material slots, the renderer's own copies of them and the
 * property blocks that override them. _copies and _slotBlocks run parallel to _materials but may
 * be shorter, so code that indexes them resizes or checks first. Once a slot has its own copy,
 * _materials points at the object that _copies owns, and the two must change together. The render
 * system reads the outcome through MaterialAt and BlockAt while the renderer is enabled and so in
 * its list.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Exception.h"
#include "engine/geometry/Mesh.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <limits>

ENGINE_REGISTER_TYPE(engine::Renderer, engine::Component, "Renderer", "engine.Renderer", "engine");

namespace engine {

Material* Renderer::sharedMaterial() const {
    return _materials.empty() || !_materials[0] ? nullptr : _materials[0].Get();
}

// Sets slot 0 only, making it if there are no slots; the other slots keep their materials.
void Renderer::SetSharedMaterial(Material* material) {
    if (_materials.empty()) _materials.resize(1);
    _materials[0] = material ? Ref<Material>(material) : Ref<Material>();
    // Handing the renderer its own copy back must not destroy it, as slot 0 now points at it. A
    // copy of any other material is no longer needed.
    if (!_copies.empty() && _copies[0].get() != material) _copies[0].reset();
}

std::vector<Material*> Renderer::sharedMaterials() const {
    std::vector<Material*> result;
    for (const auto& material : _materials) result.push_back(material ? material.Get() : nullptr);
    return result;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    _materials.clear();
    for (Material* material : materials)
        _materials.push_back(material ? Ref<Material>(material) : Ref<Material>());
    _copies.clear();
    // Blocks stay with their slot number: going from 3 materials to 2 drops the block of slot 2
    // and keeps those of 0 and 1.
    _slotBlocks.resize(_materials.size());
}

// Clones on the first call for a slot and returns that same copy afterwards. A slot that is
// missing or empty gives nullptr, so material() returns nullptr where OwnMaterial(0) throws for a
// renderer without slots.
Material* Renderer::OwnCopy(std::size_t slot) {
    if (slot >= _materials.size() || !_materials[slot]) return nullptr;
    if (_copies.size() < _materials.size()) _copies.resize(_materials.size());
    if (!_copies[slot]) {
        _copies[slot] = _materials[slot]->Clone();
        // The copy takes the slot, so sharedMaterial() then reports it: code that changed the
        // renderer's own material and reads it back through either accessor sees the same one.
        _materials[slot] = Ref<Material>(_copies[slot].get());
    }
    return _copies[slot].get();
}

Material* Renderer::material() { return OwnCopy(0); }

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> result;
    for (std::size_t i = 0; i < _materials.size(); ++i) result.push_back(OwnCopy(i));
    return result;
}

std::size_t Renderer::CheckedSlot(int slot) const {
    if (slot < 0 || slot >= materialCount())
        throw ArgumentOutOfRangeException("The material index is not a slot of this renderer.",
                                          "materialIndex");
    return std::size_t(slot);
}

Material* Renderer::OwnMaterial(int slot) { return OwnCopy(CheckedSlot(slot)); }

// Makes a new copy on every call, even when the slot already has its own. The previous copy is
// destroyed, so pointers to it from OwnMaterial or material() end here.
Material* Renderer::ReplaceWithCopy(int slot) {
    const std::size_t index = CheckedSlot(slot);
    if (!_materials[index]) return nullptr;
    if (_copies.size() < _materials.size()) _copies.resize(_materials.size());
    // Copied before the old copy goes: the slot may be drawing with it.
    std::unique_ptr<Material> copy = _materials[index]->Clone();
    // The slot is pointed at the new copy before the next line destroys the old one.
    _materials[index] = Ref<Material>(copy.get());
    _copies[index] = std::move(copy);
    return _copies[index].get();
}

// An empty block is stored as none, so that BlockAt and HasPropertyBlock don't report overrides
// that hold nothing.
void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    if (block.isEmpty())
        _block.reset();
    else
        _block = block;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    if (materialIndex < 0 || materialIndex >= materialCount())
        throw ArgumentOutOfRangeException("The material index is not a slot of this renderer.",
                                          "materialIndex");
    // SetSharedMaterial can add a slot without growing this list, so it is brought up to size
    // before indexing.
    _slotBlocks.resize(_materials.size());
    if (block.isEmpty())
        _slotBlocks[std::size_t(materialIndex)].reset();
    else
        _slotBlocks[std::size_t(materialIndex)] = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    block = _block ? *_block : MaterialPropertyBlock{};
}

// Follows the same choice as BlockAt: a slot's block replaces the renderer-wide one entirely, and
// the two are never merged.
void Renderer::GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const {
    if (materialIndex < 0 || materialIndex >= materialCount())
        throw ArgumentOutOfRangeException("The material index is not a slot of this renderer.",
                                          "materialIndex");
    const std::size_t slot = std::size_t(materialIndex);
    if (slot < _slotBlocks.size() && _slotBlocks[slot])
        block = *_slotBlocks[slot];
    else
        GetPropertyBlock(block);
}

bool Renderer::HasPropertyBlock() const {
    return _block.has_value() ||
           std::ranges::any_of(_slotBlocks, [](const auto& block) { return block.has_value(); });
}

// The fallback stands in for slot 0 only. With no materials, a fallback and three sub-meshes,
// sub-mesh 0 draws with the fallback, while 1 and 2 get nullptr here and the render system's
// default material.
Material* Renderer::MaterialAt(int slot) const {
    if (slot < 0 || slot >= materialCount() || !_materials[std::size_t(slot)])
        return slot == 0 ? _fallback.get() : nullptr;
    return _materials[std::size_t(slot)].Get();
}

Material& Renderer::UseFallbackMaterial(std::string shader) {
    // The shader counts on the first call only; later calls return the same material with its name
    // refreshed.
    if (!_fallback) _fallback = std::make_unique<Material>(std::move(shader));
    _fallback->SetName(name().empty() ? "Fallback-Material" : name() + " (Fallback)");
    return *_fallback;
}

const PropertySet* Renderer::BlockAt(int slot) const {
    if (slot >= 0 && std::size_t(slot) < _slotBlocks.size() && _slotBlocks[std::size_t(slot)])
        return &_slotBlocks[std::size_t(slot)]->properties();
    return _block ? &_block->properties() : nullptr;
}

Matrix4x4 Renderer::DrawMatrix(const Camera& camera) const { return MeshToWorld(); }

Matrix4x4 Renderer::MeshToWorld() const { return transform().localToWorldMatrix(); }

// Transforms every vertex, which fits a rotated mesh more tightly than turning a local box, but
// costs a pass over the mesh on each call. Without vertices the box has no size and sits at the
// object's position.
Bounds Renderer::bounds() const {
    const Mesh* mesh = DrawnMesh();
    if (!mesh || mesh->vertices().empty()) return Bounds(transform().position(), Vector3(0));
    const Matrix4x4 toWorld = MeshToWorld();
    // Starts inside out so that the first vertex sets both corners. lowest() is needed because
    // min() is the smallest positive float. Vertices at x -1 and 1 on an unscaled, unrotated
    // object at x 5 give 4 and 6.
    Vector3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (Vector3 vertex : mesh->vertices()) {
        const Vector3 world = Vector3(toWorld * Vector4(vertex, 1));
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
    Bounds result;
    result.SetMinMax(low, high);
    return result;
}

void Renderer::OnEnable() { RenderSystem::Current().renderers().Add(*this); }

void Renderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::CurrentOrNull()) system->renderers().Remove(*this);
}

void Renderer::Reflect(Reflector& r) {
    r.Field("materials", _materials);
    // Loading replaces the materials, so copies of the old ones go and the slot blocks are resized
    // to match; writing must leave both alone.
    if (r.Reading()) {
        _copies.clear();
        _slotBlocks.resize(_materials.size());
    }
}

} // namespace engine
