#pragma once
// A screen-space canvas on a 540 × 960 screen (half the reference resolution, so one canvas unit
// is half a pixel) and a helper that adds interface objects to it.
#include "engine/input/InputSystem.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/RectTransform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::test {

class CanvasTest : public WorldTest {
protected:
    ui::Canvas* canvas = nullptr;
    ui::CanvasScaler* scaler = nullptr;

    void SetUp() override {
        InputSystem::Current().SetScreenSize(540, 960);
        GameObject& root = world.Create("Canvas");
        canvas = &root.AddComponent<ui::Canvas>();
        scaler = &root.AddComponent<ui::CanvasScaler>();
    }

    // A child rectangle anchored at one point of its parent (anchorMin = anchorMax = anchor).
    GameObject& Element(std::string name, Transform& parent, Vector2 anchor, Vector2 position,
                        Vector2 size) {
        GameObject& object = world.Create(std::move(name), parent);
        auto& rect = ui::RectTransform::Of(object);
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return object;
    }
    GameObject& Element(std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
        return Element(std::move(name), canvas->transform(), anchor, position, size);
    }
};

} // namespace engine::test
