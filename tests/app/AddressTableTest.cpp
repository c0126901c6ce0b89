// The table the bot keeps what it saw in, from one look to the next: it must find every entry it
// was given, with the last value given, across growing and refilling, and nothing else.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "app/AddressTable.h"

namespace {
// Addresses 16 bytes apart, as objects in one allocation lie: they share the high bits the hash
// mixes, so the probing is exercised.
std::array<int64_t, 600> objects;
const void* At(int i) {
    return &objects[static_cast<size_t>(i) * 2 % objects.size()] + i / 300;
}

TEST(AddressTable, FindsEveryEntryWithItsLastValueAcrossGrowthAndRefills) {
    AddressTable<int> table;
    EXPECT_EQ(table.Find(At(0)), nullptr);  // empty, before any room is made
    for (int round = 0; round < 3; ++round) {
        table.Clear();
        const int count = 40 + round * 120;  // the second and third rounds outgrow the first's room
        for (int i = 0; i < count; ++i) table.Put(At(i), i * 10 + round);
        for (int i = 0; i < count; i += 2) table.Put(At(i), -i);  // replaced, not added
        ASSERT_EQ(table.size(), static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const int* v = table.Find(At(i));
            ASSERT_NE(v, nullptr) << "round " << round << " entry " << i;
            EXPECT_EQ(*v, i % 2 == 0 ? -i : i * 10 + round) << "round " << round << " entry " << i;
        }
        // What an earlier, larger round held is gone.
        for (int i = count; i < 300; ++i) EXPECT_EQ(table.Find(At(i)), nullptr) << "entry " << i;
    }
}

TEST(AddressTable, SwapTradesWholeTablesAndClearForgetsAll) {
    AddressTable<int> last, now;
    last.Put(At(1), 1);
    now.Put(At(2), 2);
    now.Put(At(3), 3);
    last.swap(now);
    EXPECT_EQ(last.size(), 2u);
    EXPECT_EQ(*last.Find(At(2)), 2);
    EXPECT_EQ(last.Find(At(1)), nullptr);
    EXPECT_EQ(*now.Find(At(1)), 1);
    last.Clear();
    EXPECT_EQ(last.size(), 0u);
    EXPECT_EQ(last.Find(At(2)), nullptr);
    EXPECT_EQ(last.Find(At(3)), nullptr);
}
}  // namespace
