#pragma once
// One material slot of a renderer, changed through that slot's property block so the shared
// material (and every other renderer drawing with it) stays as it is. T is a renderer type.
//   "_holeMaterial": { "SlotIndex": 1, "Renderer": "#hole/Rim" }
// Every operation throws NullReferenceException without a renderer (MissingReferenceException
// once it is destroyed) and ArgumentOutOfRangeException when SlotIndex is not one of its slots.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

#include <string_view>
#include <type_traits>

namespace engine {
class Material;
class Texture2D;
} // namespace engine

namespace game {

// What MaterialSlot<T> does, for any renderer: one implementation behind every T.
namespace material_slot {
engine::MaterialPropertyBlock Read(const engine::Renderer& renderer, int slot);
void Write(engine::Renderer& renderer, int slot, const engine::MaterialPropertyBlock& block);
void SetAlpha(engine::Renderer& renderer, int slot, float alpha, engine::Color defaultColor,
              std::string_view property);
void SetSharedKeyword(engine::Renderer& renderer, int slot, bool isActive,
                      std::string_view keyword);
void SetKeyword(engine::Renderer& renderer, int slot, bool isActive, std::string_view keyword);
} // namespace material_slot

template <class T> struct MaterialSlot {
    static_assert(std::is_base_of_v<engine::Renderer, T>, "a material slot belongs to a renderer");

    int SlotIndex = 0;
    engine::Ref<T> Renderer;

    void SetColor(engine::Color color, std::string_view property) {
        Change([&](engine::MaterialPropertyBlock& block) { block.SetColor(property, color); });
    }
    // Replaces only the alpha of the slot's colour; a slot without that colour yet starts from
    // defaultColor.
    void SetAlpha(float alpha, engine::Color defaultColor, std::string_view property) {
        material_slot::SetAlpha(*Renderer, SlotIndex, alpha, defaultColor, property);
    }
    void SetTexture(engine::Texture2D* texture, std::string_view property) {
        Change([&](engine::MaterialPropertyBlock& block) { block.SetTexture(property, texture); });
    }
    void SetFloat(float value, std::string_view property) {
        Change([&](engine::MaterialPropertyBlock& block) { block.SetFloat(property, value); });
    }
    void SetVector(engine::Vector4 value, std::string_view property) {
        Change([&](engine::MaterialPropertyBlock& block) { block.SetVector(property, value); });
    }

    // What the slot's block holds: black with zero alpha, 0 or zero when it has no such value.
    engine::Color GetColor(std::string_view property) const {
        return GetPropertyBlock().GetColor(property);
    }
    float GetFloat(std::string_view property) const {
        return GetPropertyBlock().GetFloat(property);
    }
    engine::Vector4 GetVector(std::string_view property) const {
        return GetPropertyBlock().GetVector(property);
    }
    // A fresh block filled from the slot; changing it changes nothing until it is written back.
    engine::MaterialPropertyBlock GetPropertyBlock() const {
        return material_slot::Read(*Renderer, SlotIndex);
    }

    // On the slot's shared material: every renderer drawing with it changes.
    void SetSharedKeyword(bool isActive, std::string_view keyword) {
        material_slot::SetSharedKeyword(*Renderer, SlotIndex, isActive, keyword);
    }
    // On the renderer's own copy of the slot's material (made on first use).
    void SetKeyword(bool isActive, std::string_view keyword) {
        material_slot::SetKeyword(*Renderer, SlotIndex, isActive, keyword);
    }
    // Puts a new copy of the slot's material into the slot and returns it (owned by the
    // renderer); nullptr when the slot is empty.
    engine::Material* CreateInstance() { return Renderer->ReplaceWithCopy(SlotIndex); }

    void Reflect(engine::Reflector& r) {
        r.Field("SlotIndex", SlotIndex);
        r.Field("Renderer", Renderer);
    }

private:
    template <class Edit> void Change(Edit&& edit) {
        engine::Renderer& renderer = *Renderer;
        engine::MaterialPropertyBlock block = material_slot::Read(renderer, SlotIndex);
        edit(block);
        material_slot::Write(renderer, SlotIndex, block);
    }
};

} // namespace game
