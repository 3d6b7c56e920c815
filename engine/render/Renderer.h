#pragma once
// The part of an object that draws: its material slots (one per sub-mesh) and the property
// blocks that override them. Reading material()/materials() gives the renderer its own copies of
// the shared materials (made once, owned by the renderer), so changing them leaves other
// renderers alone; sharedMaterial() is the asset itself.
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Camera;
class Mesh;

class Renderer : public Component {
public:
    // Slot 0, or nullptr without materials.
    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* material);
    std::vector<Material*> sharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);
    int materialCount() const { return int(_materials.size()); }

    // The renderer's own copy of slot 0 (made on first use); nullptr without materials.
    Material* material();
    // Puts material into slot 0 (made when there is none).
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    // The renderer's own copies of every slot.
    std::vector<Material*> materials();
    // The renderer's own copy of one slot (made on first use, like material()); nullptr when the
    // slot is empty. Throws ArgumentOutOfRangeException when slot is not a slot.
    Material* OwnMaterial(int slot);
    // Puts a new copy of what the slot draws with into it, owned by the renderer, and returns it:
    // a material instance of its own that later calls leave alone. A copy the renderer owned for
    // that slot before is destroyed. nullptr when the slot is empty; throws
    // ArgumentOutOfRangeException when slot is not a slot.
    Material* ReplaceWithCopy(int slot);

    // A block for every slot; SetPropertyBlock with a slot index overrides it for that slot.
    // An empty block removes the override.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // Throws ArgumentOutOfRangeException when materialIndex is not a slot.
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    // Copies the block in effect (the slot's, else the renderer's, else an empty one).
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    void GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const;
    bool HasPropertyBlock() const;

    // What a slot draws with: the material (own copy if made) and the block in effect (nullptr
    // when none).
    Material* MaterialAt(int slot) const;
    const PropertySet* BlockAt(int slot) const;

    // The mesh drawn, in the space MeshToWorld() places; nullptr when there is nothing to draw.
    virtual const Mesh* DrawnMesh() const { return nullptr; }
    // The mesh drawn through that camera (particles face it); the render system asks once per
    // camera and frame, and the mesh is valid until the next call.
    virtual const Mesh* DrawnMeshFor(const Camera& camera) const { return DrawnMesh(); }
    // Colours of the drawn mesh's vertices, or empty for white.
    virtual std::span<const Color> DrawnColors() const { return {}; }
    // Drawn after the opaque renderers of a pass, without writing depth.
    virtual bool DrawsTransparent() const { return false; }
    // How a transparent renderer mixes with what lies behind it.
    virtual BlendMode DrawnBlendMode() const { return BlendMode::Alpha; }
    // Object to world for drawing through that camera (text may turn to face it).
    virtual Matrix4x4 DrawMatrix(const Camera& camera) const;
    // Where the drawn mesh's coordinates live (the object's transform unless the mesh is kept in
    // another space).
    virtual Matrix4x4 MeshToWorld() const;
    // World-space bounds of the drawn mesh.
    Bounds bounds() const;

    void Reflect(Reflector& r) override;

    // Join and leave the render system's list of renderers; final, so no renderer can forget to.
    void OnEnable() final;
    void OnDisable() final;

protected:
    // What slot 0 draws with while no material is set (text and particles: unlit in their colour).
    Material& UseFallbackMaterial(std::string shader);
    Material* fallbackMaterial() const { return _fallback.get(); }

private:
    Material* OwnCopy(std::size_t slot);
    std::size_t CheckedSlot(int slot) const;
    std::unique_ptr<Material> _fallback;

    std::vector<Ref<Material>> _materials;
    std::vector<std::unique_ptr<Material>> _copies; // per slot; empty until material() asks
    std::optional<MaterialPropertyBlock> _block;
    std::vector<std::optional<MaterialPropertyBlock>> _slotBlocks;
};

} // namespace engine
