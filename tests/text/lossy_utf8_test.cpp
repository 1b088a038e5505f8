// Bytes read as text with each maximal ill-formed part as one U+FFFD.

#include <string>

#include <gtest/gtest.h>

#include "text/lossy_utf8.hpp"

namespace zuv::text {
namespace {

std::string lossy_text(std::string_view bytes) {
    std::string text;
    decode_lossy_utf8(bytes, [&](std::string_view piece) { text += piece; });
    return text;
}

TEST(LossyUtf8, KeepsWellFormedTextAndReplacesEachMaximalIllFormedPart) {
    const std::string mark = "\xEF\xBF\xBD";
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""},
        {"plain çğ 😀", "plain çğ 😀"},
        {"a\xff"
         "b",
         "a" + mark + "b"},
        {"\xe2\x82", mark},
        {"\xe2\x82\xe2\x82\xac", mark + "€"},
        {"\xc0\xaf", mark + mark},
        {"\xed\xa0\x80", mark + mark + mark},
        {"\xf0\x9f\x98"
         "!",
         mark + "!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lossy_text(c.bytes), c.text) << c.bytes;
    }
}

} // namespace
} // namespace zuv::text
