// The form encoding of query keys and values.

#include <string>

#include <gtest/gtest.h>

#include "text/form_encoding.hpp"

namespace zuv::text {
namespace {

// Escaping works on bytes: "ğ" is two bytes in UTF-8 and gives %C4%9F. As a space turns into a
// plus, a real plus must become %2B and a percent sign %25, or "a+b%41" would read back as "a bA".
TEST(FormEncoding, KeepsLettersDigitsAndStarDashDotUnderscoreAndEscapesTheRest) {
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"main", "main"},
        {"skills/pdf", "skills%2Fpdf"},
        {"feature/a b", "feature%2Fa+b"},
        {"a&page=9#x", "a%26page%3D9%23x"},
        {"a+b%41", "a%2Bb%2541"},
        {"-._*~'", "-._*%7E%27"},
        {"dal-ğ", "dal-%C4%9F"},
        {"aZ09*-._ ~/+&=\xC3\xA9", "aZ09*-._+%7E%2F%2B%26%3D%C3%A9"},
        {"stripe payments:mcp;figma", "stripe+payments%3Amcp%3Bfigma"},
    };
    for (const auto& c : cases) {
        std::string out;
        append_form_encoded(out, c.text);
        EXPECT_EQ(out, c.encoded) << c.text;
    }
}

TEST(FormEncoding, AppendsToWhatIsThere) {
    std::string query = "q=";
    append_form_encoded(query, "a b");
    query += "&n=";
    // The lowest byte needs its leading zero, and the highest must not be taken for a negative
    // number.
    append_form_encoded(query, "\x01\xff");
    EXPECT_EQ(query, "q=a+b&n=%01%FF");
}

TEST(FormEncoding, JoinsPairsWithAnAmpersandOnlyBetweenThem) {
    std::string query;
    // An empty value still gets its equals sign, and the first pair has no ampersand before it.
    append_form_pair(query, "q", "");
    EXPECT_EQ(query, "q=");
    append_form_pair(query, "a b", "x&y=z");
    EXPECT_EQ(query, "q=&a+b=x%26y%3Dz");
}

} // namespace
} // namespace zuv::text
