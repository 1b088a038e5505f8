/*
 * Checks the accepted and refused forms of git references and full revisions, using fixed strings
 * that sit on both sides of each limit.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/recipes/git_names.hpp"

namespace zuv::catalog {
namespace {

TEST(GitNames, RefForms) {
    for (const std::string& ref : std::vector<std::string>{"main", "v1.2.3", "release/2024_01",
                                                           "a-b", "A", std::string(200, 'x')}) {
        EXPECT_TRUE(git_ref_valid(ref)) << ref;
    }
    // Length 200 passes above and 201 fails here; the last entry is a non-ASCII letter in UTF-8.
    for (const std::string& ref :
         std::vector<std::string>{"", std::string(201, 'x'), "a..b", "/main", "main/", "a b", "a~1",
                                  "a^", "ma:in", "a?b", "\xC3\xA9"}) {
        EXPECT_FALSE(git_ref_valid(ref)) << ref;
    }
}

// Exactly 40 hex digits in either case; the last string has the right length but ends in g.
TEST(GitNames, FullRevisions) {
    EXPECT_TRUE(full_revision_valid("0123456789abcdefABCDEF0123456789abcdef01"));
    EXPECT_FALSE(full_revision_valid(std::string(39, 'a')));
    EXPECT_FALSE(full_revision_valid(std::string(41, 'a')));
    EXPECT_FALSE(full_revision_valid(std::string(39, 'a') + "g"));
}

} // namespace
} // namespace zuv::catalog
