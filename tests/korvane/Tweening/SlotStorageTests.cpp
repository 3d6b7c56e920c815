/*
 * Checks storage that constructs objects in slots and reuses freed slots, last freed first.
 */
#include "korvane/Tweening/SlotStorage.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane::Tweening {
namespace {

TEST(SlotStorageTest, HandsOutSlotsInMemoryOrderAndReusesTheLastFreedFirst) {
    SlotStorage<std::string> storage;
    std::string* first = storage.Construct("first");
    std::string* second = storage.Construct("second");
    std::string* third = storage.Construct("third");
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    storage.Destroy(first);
    storage.Destroy(third);
    // third was destroyed after first, so its slot comes back first. The string in between is
    // untouched by either reuse.
    EXPECT_EQ(storage.Construct("again"), third);
    EXPECT_EQ(storage.Construct("and again"), first);
    EXPECT_EQ(*second, "second");
}

#if defined(__SANITIZE_ADDRESS__)
// Compiled only with the address sanitizer. Poison must follow the object's life: set before
// construction and after Destroy, lifted once the slot is in use again. Otherwise a stale pointer
// into a freed slot would go unnoticed.
TEST(SlotStorageTest, SlotsWithoutAnObjectArePoisonedForTheAddressSanitizer) {
    SlotStorage<std::string> storage;
    std::string* object = storage.Construct("held");
    EXPECT_FALSE(__asan_address_is_poisoned(object));
    EXPECT_TRUE(__asan_address_is_poisoned(object + 1)) << "the next slot is not handed out yet";
    storage.Destroy(object);
    EXPECT_TRUE(__asan_address_is_poisoned(object));
    EXPECT_EQ(storage.Construct("again"), object);
    EXPECT_FALSE(__asan_address_is_poisoned(object));
}
#endif

} // namespace
} // namespace korvane::Tweening
