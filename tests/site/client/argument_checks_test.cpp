// The checks and helpers site commands share: text lengths in UTF-16 units after trimming
// Unicode white space, identifiers, skill ids, the before cursor, image types, list queries
// and the small JSON answers.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "site/client/image_type.hpp"
#include "site/client/json_answers.hpp"
#include "site/client/list_query.hpp"
#include "site/client/text_checks.hpp"

namespace zuv::site {
namespace {

using Checked = std::expected<std::string, SiteError>;

// The return value turns into a Checked that holds the text, so table rows can mix it with fails.
Checked passes(std::string text) {
    return text;
}
// Builds the error with the same function the checks' callers would compare against, so both the
// code and the field name have to match.
Checked fails(const char* code, const char* field) {
    return std::unexpected(make_validation_error(code, field));
}

// Repeats a whole byte sequence; the string constructor with a count repeats only a single byte
// and could not repeat an emoji.
std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

TEST(TextLength, CountsUtf16UnitsOfTheTrimmedText) {
    // In UTF-8 it takes four bytes, so 20 of them are 80 bytes but 40 units. Counting bytes would
    // refuse them, and counting code points would let 21 through.
    const std::string emoji = "\xF0\x9F\x98\x80"; // outside the BMP: two units
    struct Case {
        const char* what;
        std::string text;
        std::size_t minimum;
        std::size_t maximum;
        Checked answer;
    };
    // Some literals are split after a hex escape because such an escape takes in every hex digit
    // that follows: written in one piece, \xA0 would swallow the letters of Ada. Blank text is
    // "required" when the minimum is above 0, not "too-short", and it passes as an empty string
    // when the minimum is 0.
    const Case cases[] = {
        {"spaces only", "    ", 2, 40, fails("required", "name")},
        {"one letter", "a", 2, 40, fails("too-short", "name")},
        {"41 units", std::string(41, 'a'), 2, 40, fails("too-long", "name")},
        {"40 units", std::string(40, 'a'), 2, 40, passes(std::string(40, 'a'))},
        {"trimmed", "  Ada  ", 2, 40, passes("Ada")},
        {"20 emoji are 40 units", repeated(emoji, 20), 2, 40, passes(repeated(emoji, 20))},
        {"21 emoji are 42 units", repeated(emoji, 21), 2, 40, fails("too-long", "name")},
        {"Unicode white space trimmed",
         "\xE3\x80\x80\xC2\xA0"
         "Ada\xE2\x80\xA8\t\n",
         2, 40, passes("Ada")},
        {"white space inside kept",
         "A\xE3\x80\x80"
         "b",
         2, 40,
         passes("A\xE3\x80\x80"
                "b")},
        {"a two-byte letter is one unit", "\xC3\xA7", 2, 40, fails("too-short", "name")},
        {"empty with minimum 0", "   ", 0, 10, passes("")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check_text_length(c.text, c.minimum, c.maximum, "name"), c.answer) << c.what;
    }
}

TEST(Identifier, IsOneTo120BytesOfAsciiLettersDigitsDashAndUnderscore) {
    // Trimming comes first and the answer is the trimmed text. Unlike the text length check, this
    // one has a single error code for empty, overlong and ill-formed input, so a caller cannot
    // tell these apart. Case is kept.
    const std::pair<std::string, Checked> cases[] = {
        {"aB_9-z", passes("aB_9-z")},
        {"  topic-1 \t", passes("topic-1")},
        {"a.b", fails("gecersiz", "topic")},
        {"\xC3\xA7"
         "a",
         fails("gecersiz", "topic")},
        {std::string(121, 'a'), fails("gecersiz", "topic")},
        {std::string(120, 'a'), passes(std::string(120, 'a'))},
        {"", fails("gecersiz", "topic")},
        {"a b", fails("gecersiz", "topic")},
        {"a/../b", fails("gecersiz", "topic")},
    };
    for (const auto& [text, answer] : cases) {
        EXPECT_EQ(check_identifier(text, "topic"), answer) << text;
    }
}

TEST(CommunityIdentifier, NamesTheCallersFieldAndTheIdIsLowerCased) {
    // Exactly at the limit. Padded with blanks it still passes, which shows that the length is
    // counted after trimming; one more letter fails.
    const std::string long_id = std::string(120, 'A');
    // Both checks accept the same texts here and differ in two ways: the second lower-cases what
    // it accepts and names its own field in errors. Letters outside ASCII are refused, not folded,
    // so a dotless i does not become an i.
    const struct {
        std::string text;
        Checked identifier; // with the field "before"
        Checked id;         // always the field "community"
    } cases[] = {
        {" Abc-1_x ", passes("Abc-1_x"), passes("abc-1_x")},
        {"Agent-Lab\n", passes("Agent-Lab"), passes("agent-lab")},
        {"\tlab", passes("lab"), passes("lab")},
        {"  " + long_id + "  ", passes(long_id), passes(std::string(120, 'a'))},
        {long_id + "A", fails("gecersiz", "before"), fails("gecersiz", "community")},
        {"", fails("gecersiz", "before"), fails("gecersiz", "community")},
        {"   ", fails("gecersiz", "before"), fails("gecersiz", "community")},
        {"\u00A0", fails("gecersiz", "before"), fails("gecersiz", "community")},
        {"a b", fails("gecersiz", "before"), fails("gecersiz", "community")},
        {"a.b", fails("gecersiz", "before"), fails("gecersiz", "community")},
        {"a/b", fails("gecersiz", "before"), fails("gecersiz", "community")},
        {"a%2F", fails("gecersiz", "before"), fails("gecersiz", "community")},
        {"\u00E7", fails("gecersiz", "before"), fails("gecersiz", "community")},
        {"\u0131", fails("gecersiz", "before"), fails("gecersiz", "community")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(check_community_identifier(c.text, "before"), c.identifier) << c.text;
        EXPECT_EQ(check_community_id(c.text), c.id) << c.text;
    }
}

TEST(SkillId, DropsTheLivePrefixAndCountsWhatRemains) {
    // Blanks are trimmed before the prefix is looked for, otherwise "  zuv-live:abc" would keep
    // it. The nine bytes of the prefix do not count: 129 bytes pass when 120 remain. The prefix is
    // matched with its case, so the one in capitals stays part of the id. Slashes and colons are
    // allowed.
    const std::pair<std::string, Checked> cases[] = {
        {"  zuv-live:abc  ", passes("abc")},
        {"zuv-live:", fails("gecersiz", "skill")},
        {"ZUV-LIVE:abc", passes("ZUV-LIVE:abc")},
        {"zuv-live:" + std::string(120, 'x'), passes(std::string(120, 'x'))},
        {"zuv-live:" + std::string(121, 'x'), fails("gecersiz", "skill")},
        {"   ", fails("gecersiz", "skill")},
        {"skill:owner/repo:name", passes("skill:owner/repo:name")},
    };
    for (const auto& [text, answer] : cases) {
        EXPECT_EQ(check_skill_id(text), answer) << text;
    }
}

TEST(SkillId, GoesIntoAPathAsOneEncodedSegment) {
    // The check accepts this text, since it does not look for path characters. Keeping it to one
    // segment is the work of the encoding, which a caller has to apply.
    const auto id = check_skill_id("../api/account?x=1");
    // Reading the value of a failed result is undefined, so the test has to stop here.
    ASSERT_TRUE(id.has_value());
    // Dots stay as they are; the slash, question mark and equals sign are what would end the
    // segment or start a query.
    EXPECT_EQ("api/shelf/" + percent_encode(*id), "api/shelf/..%2Fapi%2Faccount%3Fx%3D1");
}

TEST(BeforeCursor, IsEmptyOrOneToSixteenDigits) {
    // An absent and a blank cursor both give an empty text, not an error. The cursor remains text:
    // sixteen zeros come back unshortened, and a sign is refused although a number parser might
    // take it.
    const std::pair<std::optional<std::string>, Checked> cases[] = {
        {std::nullopt, passes("")},
        {"   ", passes("")},
        {" 123 ", passes("123")},
        {std::string(16, '0'), passes(std::string(16, '0'))},
        {std::string(17, '1'), fails("gecersiz", "before")},
        {"12a", fails("gecersiz", "before")},
        {"-1", fails("gecersiz", "before")},
        {"+1", fails("gecersiz", "before")},
        {"\xD9\xA3", fails("gecersiz", "before")}, // an Arabic-Indic digit
    };
    for (const auto& [before, answer] : cases) {
        EXPECT_EQ(check_before_cursor(before), answer) << before.value_or("(absent)");
    }
}

TEST(ImageType, IsToldByTheFirstBytes) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero bytes inside the literals; a plain C string would end at the
    // first one. The WebP mark needs twelve bytes, as the four after RIFF are skipped, and input
    // cut one byte short must give no type, not a read past the end.
    const std::pair<std::string_view, std::optional<std::string_view>> cases[] = {
        {"RIFF\0\0\0\0WEB"sv, std::nullopt},
        {"RIFF\0\0\0\0WEBP"sv, "image/webp"},
        {"RIFF\0\0\0\0WEBPVP8 "sv, "image/webp"},
        {"RIFX\0\0\0\0WEBP"sv, std::nullopt},
        {"\xFF\xD8\xFF"sv, "image/jpeg"},
        {"\xFF\xD8"sv, std::nullopt},
        {"\x89PNG\r\n\x1A\n"sv, "image/png"},
        {"\x89PNG\r\n\x1A"sv, std::nullopt},
        {"GIF89a"sv, std::nullopt},
        {""sv, std::nullopt},
    };
    for (const auto& [bytes, type] : cases) {
        // The length is printed because the bytes themselves are mostly unprintable.
        EXPECT_EQ(detect_image_type(bytes), type) << bytes.size();
    }
}

TEST(ListQuery, KeepsNonEmptyValuesInOrderAndEncodesThem) {
    struct Case {
        std::vector<QueryPair> pairs;
        std::string query;
    };
    // Pairs with an empty value vanish before the separators are placed, so no stray ? or &
    // remains. Only values are encoded: the key k&y goes out unchanged, so keys have to be fit for
    // a URL already. A space becomes %20, not a plus, and a two-byte letter becomes two escapes.
    const Case cases[] = {
        {{}, ""},
        {{{"before", ""}, {"list", ""}}, ""},
        {{{"before", ""}, {"page", "2"}}, "?page=2"},
        {{{"before", ""}, {"list", "in"}}, "?list=in"},
        {{{"q", "a b&c=d"}}, "?q=a%20b%26c%3Dd"},
        {{{"q", "~._-"}, {"x", " "}}, "?q=~._-&x=%20"},
        {{{"k&y", "v"}}, "?k&y=v"},
        {{{"q", "\xC3\xA9/+%"}}, "?q=%C3%A9%2F%2B%25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(build_list_query(c.pairs), c.query);
    }
    // The same filtering and encoding, with the pieces left unjoined and without the leading
    // question mark.
    EXPECT_EQ(encode_query_pairs({{"a", "1"}, {"b", ""}, {"c", "x y"}}),
              (std::vector<std::string>{"a=1", "c=x%20y"}));
}

TEST(JsonAnswers, WriteATextAndAListOfTexts) {
    EXPECT_EQ(encode_json_string("a\"b\\c\n\x01\xC3\xA9"), "\"a\\\"b\\\\c\\n\\u0001\xC3\xA9\"");
    EXPECT_EQ(encode_json_string(""), "\"\"");
    // An empty list must still be an array; a default-made JSON value would be null.
    EXPECT_EQ(make_json_string_array({}), nlohmann::json::array());
    // The order given is kept, not sorted.
    EXPECT_EQ(make_json_string_array({"b", "a"}), (nlohmann::json{"b", "a"}));
}

} // namespace
} // namespace zuv::site
