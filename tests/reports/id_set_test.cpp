// The ingest's set of ids: every id found again after the table grows, the empty id and an id
// longer than a storage block kept like any other, texts that differ in one byte told apart.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reports/id_set.hpp"

namespace zuv::reports {
namespace {

TEST(IdSet, AddsEachIdOnceAndFindsItAgain) {
    const std::string long_id(200'000, 'x'); // more than one storage block
    struct Case {
        const char* name;
        std::vector<std::string> ids;    // inserted in order
        std::vector<bool> new_ones;      // what each insert answers
        std::vector<std::string> absent; // never inserted
    };
    const Case cases[] = {
        {"the empty id", {"", "", "a"}, {true, false, true}, {"b"}},
        {"one byte apart", {"abc", "abd", "abc", "ab"}, {true, true, false, true}, {"abcd", "a"}},
        {"a block's worth and more",
         {long_id, "after", long_id},
         {true, true, false},
         {long_id + "x"}},
    };
    for (const Case& c : cases) {
        IdSet set;
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            EXPECT_EQ(set.insert(c.ids[i]), c.new_ones[i]) << c.name << " #" << i;
        }
        for (const std::string& id : c.ids) {
            EXPECT_TRUE(set.contains(id)) << c.name;
        }
        for (const std::string& id : c.absent) {
            EXPECT_FALSE(set.contains(id)) << c.name;
        }
    }
}

TEST(IdSet, KeepsEveryIdWhileTheTableGrowsFarPastItsFirstSize) {
    IdSet set(4);
    std::vector<std::string> ids;
    for (int i = 0; i < 50'000; ++i) {
        ids.push_back(std::to_string(i * 7919) + "-report");
        ASSERT_TRUE(set.insert(ids.back())) << ids.back();
    }
    EXPECT_EQ(set.size(), ids.size());
    // The texts inserted may go; the set keeps copies of its own.
    const std::vector<std::string> copies = ids;
    ids.clear();
    for (const std::string& id : copies) {
        EXPECT_FALSE(set.insert(id)) << id;
    }
    EXPECT_FALSE(set.contains("1-report"));
    EXPECT_EQ(set.size(), copies.size());
}

} // namespace
} // namespace zuv::reports
