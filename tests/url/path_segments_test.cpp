#include <gtest/gtest.h>

#include "url/path_segments.hpp"

namespace zuv::url {
namespace {

TEST(PathSegments, ResolvesDotSegmentsInEverySpelling) {
    const struct {
        const char* path;
        bool special;
        const char* resolved;
    } cases[] = {
        {"", true, "/"},
        {"/", true, "/"},
        {"/a/b/../c", true, "/a/c"},
        {"/a/%2E%2e/c", true, "/c"},
        {"/a/.%2E/c", true, "/c"},
        {"/a/%2e./c", true, "/c"},
        {"/a/%2e/c", true, "/a/c"},
        {"/a/..", true, "/"},
        {"/a/.", true, "/a/"},
        {"/..", true, "/"},
        {"/../../a", true, "/a"},
        {"/a/...", true, "/a/..."},
        {"/a/%2e%2e%2e", true, "/a/%2e%2e%2e"},
        {"/a/%2f..", true, "/a/%2f.."},
        {"//a//", true, "//a//"},
        {"/a\\b\\..\\c", true, "/a/c"},
        {"\\a", true, "/a"},
        // Only a special scheme's path splits at a backslash.
        {"/a\\..\\b", false, "/a\\..\\b"},
        {"/a/%2e%2e/b", false, "/b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolve_path(c.path, c.special), c.resolved) << c.path;
    }
}

} // namespace
} // namespace zuv::url
