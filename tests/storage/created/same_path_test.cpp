/*
 * Checks how paths are compared by their components and how the missing folders above a path are
 * listed. The comparison works on the spelling alone, and comparable_path must give equal keys for
 * exactly the pairs that same_path calls equal. The listing looks at the disk but creates nothing.
 */
#include <gtest/gtest.h>

#include "storage/created/missing_ancestors.hpp"
#include "storage/created/same_path.hpp"
#include "storage/file_test_support.hpp"
#include "support/temp_dir.hpp"

namespace zuv::storage {
namespace {

struct PathPair {
    const char* a;
    const char* b;
    bool same;
};

class SamePath : public ::testing::TestWithParam<PathPair> {};

TEST_P(SamePath, ComparesComponents) {
    const PathPair& p = GetParam();
    EXPECT_EQ(same_path(p.a, p.b), p.same) << p.a << " vs " << p.b;
    // The answer must not depend on which path comes first.
    EXPECT_EQ(same_path(p.b, p.a), p.same) << "symmetric";
    // The table key agrees with the comparison.
    EXPECT_EQ(comparable_path(p.a) == comparable_path(p.b), p.same) << p.a << " vs " << p.b;
}

// Repeated or trailing slashes and inner "." parts are ignored, and a backslash separates like a
// slash. A leading "." counts, so "./a" is not "a". A ".." is not resolved, since after a linked
// folder it could lead somewhere else.
INSTANTIATE_TEST_SUITE_P(
    Cases, SamePath,
    ::testing::Values(PathPair{"/home/u/.codex", "/home/u/.codex", true},
                      PathPair{"/home/u/.codex", "/home/u/.codex/", true},
                      PathPair{"/home//u///.codex", "/home/u/.codex", true},
                      PathPair{"/home/./u/.", "/home/u", true},
                      PathPair{"/home\\u\\.codex", "/home/u/.codex", true},
                      PathPair{"./a", "./a/", true}, PathPair{"./a", "a", false},
                      PathPair{"/home/u/../v", "/home/v", false},
                      PathPair{"/home/U", "/home/u", false}, PathPair{"/a", "a", false},
                      PathPair{"/a/b", "/a/bc", false}, PathPair{"/a/b", "/ab", false},
                      PathPair{"a/b", "a\\b", true}, PathPair{"", "", true},
                      PathPair{"/", "//", true}));

TEST(ListMissingAncestors, NamesEachMissingFolderNearestFirst) {
    testing::TempDir temp;
    const auto deep = temp / "a" / "b" / "c";
    EXPECT_EQ(list_missing_ancestors(deep),
              (std::vector<std::filesystem::path>{deep, temp / "a" / "b", temp / "a"}));
    // The path comes back as it was spelled, with its trailing slash.
    EXPECT_EQ(list_missing_ancestors(temp / "x/"),
              (std::vector<std::filesystem::path>{temp / "x/"}));
    EXPECT_TRUE(list_missing_ancestors(temp.path()).empty());
    EXPECT_TRUE(list_missing_ancestors({}).empty());

    // A file in the way: what lies below it cannot be read, so it counts as missing.
    test::write_text(temp / "file", "x");
    // The file itself exists, so the walk upwards stops there and does not list it.
    EXPECT_EQ(list_missing_ancestors(temp / "file" / "sub"),
              (std::vector<std::filesystem::path>{temp / "file" / "sub"}));
    EXPECT_FALSE(std::filesystem::exists(temp / "a"));
}

} // namespace
} // namespace zuv::storage
