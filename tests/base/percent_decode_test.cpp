// Percent decoding: escapes of either case become bytes, broken ones stay as they stand.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/percent_decode.hpp"

namespace {

TEST(PercentDecode, DecodesWholeEscapesAndKeepsBrokenOnes) {
    struct DecodeCase {
        std::string text;
        std::string decoded;
    };
    // In "%%41" the first percent sign has no two hex digits after it, so it stays and reading
    // resumes at the very next character, giving "%A". "%2541" gives "%41" because output is not
    // decoded again. A plus sign is not a space here.
    const std::vector<DecodeCase> cases = {
        {"", ""},
        {"plain", "plain"},
        {"a%20b", "a b"},
        {"%2d%2D", "--"},
        {"%41%42", "AB"},
        {"%00", std::string(1, '\0')},
        {"%FF%c3%bc", "\xFF\xC3\xBC"},
        {"+", "+"},
        {"%zz%g1", "%zz%g1"},
        {"%%41", "%A"},
        {"%2541", "%41"},
        {"end%4", "end%4"},
        {"end%", "end%"},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(zuv::percent_decode(c.text), c.decoded) << c.text;
    }
}

} // namespace
