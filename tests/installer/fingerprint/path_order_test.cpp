// Path order: component by component, each component by its bytes.

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "installer/fingerprint/path_order.hpp"

namespace zuv::installer {
namespace {

using std::filesystem::path;

struct OrderCase {
    const char* before;
    const char* after;
};

TEST(PathOrder, ComparesComponentsByTheirBytes) {
    for (const OrderCase& c : {
             OrderCase{"B.md", "a.md"},            // upper case first
             OrderCase{"a/b", "a.txt"},            // "a" is shorter than "a.txt", though '.' < '/'
             OrderCase{"a", "a/b"},                // a prefix of components comes first
             OrderCase{"ref/z.txt", "ref2/a.txt"}, // the first component decides
             OrderCase{"z", "\xc3\xa9"},           // bytes above 0x7f sort after ASCII
             OrderCase{"/a", "a"},                 // the root comes before any name
         }) {
        EXPECT_TRUE(path_order_less(c.before, c.after)) << c.before << " < " << c.after;
        EXPECT_FALSE(path_order_less(c.after, c.before)) << c.after << " < " << c.before;
    }
    EXPECT_FALSE(path_order_less("a/b", "a/b/"));
    EXPECT_FALSE(path_order_less("a/b/", "a/b"));
}

TEST(PathOrder, SortsAList) {
    std::vector<path> paths = {"a.txt", "a/b", "SKILL.md", "ref/a.txt", "B.md", "a.md"};
    sort_path_entries(paths);
    EXPECT_EQ(paths, (std::vector<path>{"B.md", "SKILL.md", "a/b", "a.md", "a.txt", "ref/a.txt"}));
}

} // namespace
} // namespace zuv::installer
