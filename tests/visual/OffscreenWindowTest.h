#pragma once
// A fresh run drawing into a real OpenGL window on SDL's offscreen driver (no X server), with the
// next frame captured as an image and its pixels read from the top or from the bottom.
#include "engine/loop/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace engine::test {

class OffscreenWindowTest : public ::testing::Test {
protected:
    World world;
    std::unique_ptr<Display> display;
    Image image;
    Camera* camera = nullptr; // the one At() reads through

    // Call first in SetUp; fails the test when no OpenGL 3.3 context can be made.
    void OpenWindow(int width, int height) {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string why;
        DisplayOptions options;
        options.width = width;
        options.height = height;
        options.vsync = false;
        display = Display::Open(options, why);
        ASSERT_NE(display, nullptr) << "no OpenGL 3.3 context: " << why;
        ASSERT_EQ(RenderSystem::Current().backend().name(), "OpenGL");
    }
    // A camera looking straight down on the origin, orthographic: screen right is world +x,
    // screen up is world +z, and the picture spans 2 x halfHeight world units from top to bottom.
    Camera& TopDownCamera(float halfHeight) {
        Camera& topDown = world.Create<Camera>("Main Camera");
        topDown.transform().SetPosition({0, 10, 0});
        topDown.transform().SetRotation(Euler(90, 0, 0));
        topDown.SetOrthographic(true);
        topDown.SetOrthographicSize(halfHeight);
        topDown.SetBackgroundColor(Color::Black());
        return topDown;
    }
    // A primitive at position, drawn with material.
    MeshRenderer& Shape(PrimitiveType type, Vector3 position, Material& material,
                        Vector3 scale = {1, 1, 1}) {
        GameObject& object = Primitives::CreatePrimitive(type);
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        auto& renderer = *object.GetComponent<MeshRenderer>();
        renderer.SetSharedMaterial(&material);
        return renderer;
    }
    // Steps one frame and reads what it drew into image.
    void CaptureNextFrame() {
        const auto file = ScratchDir() / "frame.png";
        RenderSystem::Current().CaptureFrame(Time::frameCount() + 1, file);
        world.Step();
        ASSERT_EQ(RenderSystem::Current().captureResult(), std::optional<std::string>(""));
        image = ReadPng(file);
    }
    // r, g, b at the pixel x, y counted from the top left (image rows).
    Vector3 PixelFromTop(int x, int y) const {
        const std::size_t at = (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
    }
    // r, g, b at the screen pixel x, y counted from the bottom left.
    Vector3 PixelFromBottom(int x, int y) const { return PixelFromTop(x, image.height - 1 - y); }
    // How many pixels of the rectangle [x0, x1) x [y0, y1) are brighter than the threshold in
    // every channel, with y counted from the top or from the bottom.
    int BrightPixelsFromTop(int x0, int y0, int x1, int y1, float threshold) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Vector3 p = PixelFromTop(x, y);
                count += p.x > threshold && p.y > threshold && p.z > threshold;
            }
        return count;
    }
    // r, g, b at the pixel showing that world point through camera.
    Vector3 At(Vector3 point) const {
        const Vector3 screen = camera->WorldToScreenPoint(point);
        return PixelFromBottom(int(std::floor(screen.x)), int(std::floor(screen.y)));
    }
    int BrightPixelsFromBottom(int x0, int y0, int x1, int y1, float threshold) const {
        return BrightPixelsFromTop(x0, image.height - y1, x1, image.height - y0, threshold);
    }
};

} // namespace engine::test
