/*
 * Checks what CopyAsset carries over. A registered asset is filled with plain values, nested
 * parts, references and one unreflected field, then copied and compared with the original. Copying
 * goes by the fields listed in Reflect, and a type missing from the registry is refused with an
 * exception.
 */
#include "engine/assets/AssetCopy.h"
#include "engine/core/Exception.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Part {
    int count = 0;
    std::string label;
    void Reflect(engine::Reflector& r) {
        r.Field("count", count);
        r.Field("label", label);
    }
};

class CopiedAsset : public engine::DataAsset {
public:
    float speed = 1;
    std::vector<Part> parts;
    engine::Ref<engine::DataAsset> other;
    std::vector<engine::Ref<engine::DataAsset>> others;
    // Left out of Reflect on purpose of the test: the copy must show the default 0, not the
    // original's 9.
    int runtimeOnly = 0;

    void Reflect(engine::Reflector& r) override {
        r.Field("speed", speed);
        r.Field("parts", parts);
        r.Field("other", other);
        r.Field("others", others);
    }
};

class Unregistered : public engine::DataAsset {};

} // namespace

ENGINE_REGISTER_TYPE(CopiedAsset, engine::DataAsset, "AssetCopyTestsAsset", "Tests.CopiedAsset",
                     "Tests");

namespace {

TEST(AssetCopyTest, CopiesEditorSetFieldsAndKeepsReferencesWhereTheyPointed) {
    // Declared before the copy, so the objects it refers to are destroyed after it.
    CopiedAsset target, second, original;
    original.SetName("Original");
    // Gives the original a path, so that the empty path of the copy means something.
    original.SetAssetIdentity("0b1c2d3e-4f5a-4b6c-8d7e-9f0a1b2c3d4e", "models/Original.asset.json");
    original.speed = 2.5f;
    original.parts = {{1, "a"}, {2, "b"}};
    original.other = engine::Ref<engine::DataAsset>(&target);
    // The empty reference in the middle must keep its place, or the third would move to index 1.
    original.others = {
        engine::Ref<engine::DataAsset>(&second), {}, engine::Ref<engine::DataAsset>(&target)};
    original.runtimeOnly = 9;

    std::unique_ptr<CopiedAsset> copy = engine::CopyAsset(original);
    ASSERT_NE(copy.get(), &original);
    EXPECT_EQ(copy->name(), "Original");
    EXPECT_TRUE(copy->assetPath().empty()) << "a run-time copy is not an asset of the store";
    EXPECT_EQ(copy->speed, 2.5f);
    ASSERT_EQ(copy->parts.size(), 2u);
    EXPECT_EQ(copy->parts[1].label, "b");
    // References are copied as references: the copy points at the same object, not at a clone of
    // it.
    EXPECT_EQ(copy->other.Get(), &target);
    ASSERT_EQ(copy->others.size(), 3u);
    EXPECT_EQ(copy->others[0].Get(), &second);
    EXPECT_FALSE(copy->others[1]);
    EXPECT_EQ(copy->others[2].Get(), &target);
    EXPECT_EQ(copy->runtimeOnly, 0);

    // The parts, by contrast, are held by value, so changing the copy must not reach the original.
    copy->parts[0].count = 5;
    EXPECT_EQ(original.parts[0].count, 1);
}

TEST(AssetCopyTest, AnUnregisteredTypeCannotBeCopied) {
    Unregistered asset;
    EXPECT_THROW(engine::CopyAsset(asset), engine::InvalidOperationException);
}

} // namespace
