// The index of embedded items by (type, repo, name): what is left out and the key rule.

#include <gtest/gtest.h>

#include "catalog/live/local_index.hpp"
#include "live_samples.hpp"

namespace zuv::catalog {
namespace {

using testing::sample_item;

Item picked(std::string id, std::string name) {
    Item item = sample_item(std::move(id), "acme/picks", std::move(name));
    item.pick.emplace();
    return item;
}

TEST(LocalIndex, HoldsOnlyKeysOfExactlyOneIndexedItem) {
    std::vector<Item> items = {
        sample_item("skill:a", "Acme/Tools", "Lint"), // 0: case twin of 1
        sample_item("skill:b", "acme/tools", "LINT"), // 1
        sample_item("skill:c", "", "Lonely"),         // 2: no repository
        picked("zuv-pick:starter", "Starter"),        // 3: an official pick
        picked("zuv-pick:Starter", "Other"),          // 4: pick record, id not of the pick form
        sample_item("zuv-pick:plain", "acme/plain", "Plain"), // 5: pick form, no pick record
        sample_item("skill:d", "ÄCME/tools", "Ünit"),         // 6: only A to Z are lowered
    };
    items.push_back(sample_item("mcp:a", "Acme/Tools", "Lint"));
    items.back().type = "mcp"; // 7: another type, its own key

    const LocalIndex index = build_local_index(items);

    EXPECT_FALSE(index.contains(local_key("skill", "acme/tools", "lint")));
    EXPECT_FALSE(index.contains(local_key("skill", "", "Lonely")));
    EXPECT_FALSE(index.contains(local_key("skill", "acme/picks", "starter")));
    EXPECT_EQ(index.at(local_key("skill", "acme/picks", "other")), 4U);
    EXPECT_EQ(index.at(local_key("skill", "ACME/PLAIN", "plain")), 5U);
    EXPECT_EQ(index.at(local_key("skill", "Äcme/TOOLS", "Ünit")), 6U);
    EXPECT_FALSE(index.contains(local_key("skill", "äcme/tools", "ünit")));
    EXPECT_EQ(index.at(local_key("mcp", "acme/tools", "lint")), 7U);
    EXPECT_FALSE(index.contains(local_key("MCP", "acme/tools", "lint")));
    EXPECT_EQ(index.size(), 4U);
}

} // namespace
} // namespace zuv::catalog
