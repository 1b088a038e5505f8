// The encodings that put outside texts (paths, branch names, owners) into request URLs.

#include <string>

#include <gtest/gtest.h>

#include "source/url_encoding.hpp"

namespace zuv::source {
namespace {

TEST(UrlEncoding, QueryValuesAreFormEncoded) {
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"main", "main"},
        {"skills/pdf", "skills%2Fpdf"},
        {"feature/a b", "feature%2Fa+b"},
        {"a&page=9#x", "a%26page%3D9%23x"},
        {"a+b%41", "a%2Bb%2541"},
        {"-._*~'", "-._*%7E%27"},
        {"dal-ğ", "dal-%C4%9F"},
    };
    for (const auto& c : cases) {
        std::string out;
        append_form_encoded(out, c.text);
        EXPECT_EQ(out, c.encoded) << c.text;
    }
}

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
