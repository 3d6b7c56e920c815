#include "engine/loop/SafeList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct Entry {
    int order = 0;
    int id = 0;
};

struct ByOrder {
    bool operator()(const Entry* a, const Entry* b) const { return Key(a) < Key(b); }
    std::pair<int, int> Key(const Entry* entry) const { return {entry->order, entry->id}; }
};

using List = engine::SafeList<Entry*, ByOrder>;

std::vector<int> Ids(List& list) {
    std::vector<int> ids;
    list.Walk([&](Entry* entry) { ids.push_back(entry->id); });
    return ids;
}

// A scene unload removes most of a list outside walks; what stays, what comes back and what is
// added meanwhile must keep the order, whatever blanks the removals left.
TEST(SafeListTest, RemovalsOutsideWalksKeepTheOrderOfWhatStaysAndWhatComes) {
    std::vector<Entry> entries;
    for (int id = 0; id < 40; ++id) entries.push_back({id % 3, id});
    List list(ByOrder{});
    for (auto& entry : entries) list.Add(&entry);

    std::vector<int> expected;
    for (int order = 0; order < 3; ++order)
        for (int id = order; id < 40; id += 3)
            if (id % 4 == 0) expected.push_back(id);
    for (auto& entry : entries)
        if (entry.id % 4 != 0) {
            EXPECT_TRUE(list.Remove(&entry));
        }
    EXPECT_FALSE(list.Remove(&entries[1])) << "removed twice";
    EXPECT_EQ(list.count(), expected.size());
    EXPECT_EQ(Ids(list), expected);

    // Back in again among the blanks, and one removal left as a blank before the next walk.
    EXPECT_TRUE(list.Remove(&entries[0]));
    list.Add(&entries[5]);
    list.Add(&entries[0]);
    std::vector<int> after;
    for (int order = 0; order < 3; ++order)
        for (int id = order; id < 40; id += 3)
            if (id % 4 == 0 || id == 5) after.push_back(id);
    EXPECT_EQ(list.count(), after.size());
    EXPECT_EQ(Ids(list), after);
}

TEST(SafeListTest, RemovalsDuringAWalkAreSkippedAndSweptAfterIt) {
    std::vector<Entry> entries{{0, 1}, {0, 2}, {1, 3}, {1, 4}};
    List list(ByOrder{});
    for (auto& entry : entries) list.Add(&entry);
    std::vector<int> visited;
    Entry late{0, 9};
    list.Walk([&](Entry* entry) {
        visited.push_back(entry->id);
        if (entry->id == 1) {
            list.Remove(&entries[2]);
            list.Add(&late);
        }
        if (entry->id == 2) list.Remove(&late); // added during this walk, gone before it lands
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 4}));
}

} // namespace
