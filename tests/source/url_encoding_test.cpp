// The path encoding that puts outside texts (paths, branch names) into request URLs.

#include <string>

#include <gtest/gtest.h>

#include "source/url_encoding.hpp"

namespace zuv::source {
namespace {

TEST(UrlEncoding, APathSegmentStaysOneSegment) {
    const struct {
        const char* segment;
        const char* encoded;
    } cases[] = {
        {"SKILL.md", "SKILL.md"},
        {"read me.md", "read%20me.md"},
        {"über", "%C3%BCber"},
        {"a?b#c", "a%3Fb%23c"},
        {"a/b", "a%2Fb"},
        {"a\\b", "a%5Cb"},
        {"100%", "100%25"},
        {"{x}^`\"<>", "%7Bx%7D%5E%60%22%3C%3E"},
        {"a+b&c=d;e@f'!", "a+b&c=d;e@f'!"},
    };
    for (const auto& c : cases) {
        std::string out;
        append_path_segment(out, c.segment);
        EXPECT_EQ(out, c.encoded) << c.segment;
    }
}

} // namespace
} // namespace zuv::source
