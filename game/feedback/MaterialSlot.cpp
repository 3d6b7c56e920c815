/*
 * Holds the work behind MaterialSlot that does not depend on the renderer type. Values are changed
 * by reading the slot's property block, editing that copy and writing it back, which keeps the
 * block's other values. Keywords take another path and are switched on a material itself.
 */
#include "game/feedback/MaterialSlot.h"

#include "engine/core/Exception.h"
#include "engine/render/Material.h"

namespace game::material_slot {

engine::MaterialPropertyBlock Read(const engine::Renderer& renderer, int slot) {
    engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block, slot);
    return block;
}

void Write(engine::Renderer& renderer, int slot, const engine::MaterialPropertyBlock& block) {
    renderer.SetPropertyBlock(block, slot);
}

void SetAlpha(engine::Renderer& renderer, int slot, float alpha, engine::Color defaultColor,
              std::string_view property) {
    engine::MaterialPropertyBlock block = Read(renderer, slot);
    // With alpha 0.5 a stored (1, 0, 0, 1) becomes (1, 0, 0, 0.5). The alpha of defaultColor is
    // never used, since the next line overwrites it.
    engine::Color color = block.HasColor(property) ? block.GetColor(property) : defaultColor;
    color.a = alpha;
    block.SetColor(property, color);
    Write(renderer, slot, block);
}

namespace {

void Switch(engine::Material* material, bool isActive, std::string_view keyword) {
    // An empty slot has no material to switch, so the call does nothing.
    if (!material) return;
    if (isActive)
        material->EnableKeyword(keyword);
    else
        material->DisableKeyword(keyword);
}

} // namespace

void SetSharedKeyword(engine::Renderer& renderer, int slot, bool isActive,
                      std::string_view keyword) {
    // Checked before the cast below, which would turn -1 into a huge index.
    if (slot < 0 || slot >= renderer.materialCount())
        throw engine::ArgumentOutOfRangeException(
            "The material index is not a slot of this renderer.", "materialIndex");
    Switch(renderer.sharedMaterials()[std::size_t(slot)], isActive, keyword);
}

void SetKeyword(engine::Renderer& renderer, int slot, bool isActive, std::string_view keyword) {
    Switch(renderer.OwnMaterial(slot), isActive, keyword);
}

} // namespace game::material_slot
