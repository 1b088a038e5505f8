/*
 * Runs a table of path texts through the relative path check and compares each verdict, and for
 * refusals the one shared message.
 */
#include <string>

#include <gtest/gtest.h>

#include "storage/relative_path.hpp"

namespace zuv::storage {
namespace {

struct PathCase {
    std::string text;
    bool accepted;
};

class ValidateRelativePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ValidateRelativePath, JudgesTheText) {
    const auto& [text, accepted] = GetParam();
    const auto result = validate_relative_path(text);
    if (accepted) {
        EXPECT_TRUE(result.has_value()) << text;
    } else {
        // The assertion stops the case here, because error() may only be called on a result that
        // holds no value.
        ASSERT_FALSE(result.has_value()) << text;
        EXPECT_EQ(result.error(), "Güvensiz dosya yolu.");
    }
}

// Device names are refused in any letter case, in any segment and with any extension, as in
// "docs/Com7.log", but only as the whole part before the first dot. COM and LPT need one digit
// from 1 to 9, so "COM0", "COM10" and "lpt/x" pass. Dots are refused as a whole segment or at a
// segment's end, so "a/..b/c..d" passes. The text with a zero byte is built with its length, since
// a plain literal would end at "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateRelativePath,
    ::testing::Values(
        PathCase{"docs/guide/SKILL.md", true}, PathCase{"SKILL.md", true},
        PathCase{"my.skill/v1.2/notes", true}, PathCase{"COM0", true}, PathCase{"COM10", true},
        PathCase{"console", true}, PathCase{"lpt/x", true}, PathCase{"Ünicode/ağaç.md", true},
        PathCase{"tab\there", true}, PathCase{"what?*<>|", true}, PathCase{".hidden", true},
        PathCase{"a/..b/c..d", true}, PathCase{"", false}, PathCase{"/etc/passwd", false},
        PathCase{"docs/", false}, PathCase{"docs//guide", false}, PathCase{"./docs", false},
        PathCase{"docs/.", false}, PathCase{"../escape", false}, PathCase{"a/../b", false},
        PathCase{"docs\\guide", false}, PathCase{"C:/Windows", false}, PathCase{"c:file", false},
        PathCase{std::string("a\0b", 3), false}, PathCase{"trailing /x", false},
        PathCase{"x/dot.", false}, PathCase{"nul", false}, PathCase{"NuL.txt", false},
        PathCase{"con.txt", false}, PathCase{"Aux.tar.gz", false}, PathCase{"prn", false},
        PathCase{"lpt3", false}, PathCase{"docs/Com7.log", false}, PathCase{"LPT9.x", false}));

} // namespace
} // namespace zuv::storage
