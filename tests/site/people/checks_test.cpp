// The people and message commands' argument checks, with the errors they answer.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "site/people/checks.hpp"

namespace zuv::site::people {
namespace {

// Runs the argument checks over tables of inputs and compares whole answers: the cleaned text or
// the exact error, so a changed error code or field name fails a case just as a changed limit
// does. A check that can refuse returns std::expected, with invalid building the error for a
// malformed argument and no_such_person the one for a profile key. The cursor and settings checks
// answer only yes or no, and the id collector drops bad entries instead of failing.
SiteError invalid(std::string code, std::string field) {
    return make_validation_error(std::move(code), std::move(field));
}

// A malformed profile key answers not found, not a validation error.
SiteError no_such_person() {
    SiteError error = site_error(SiteErrorKind::notFound);
    error.code = "yok";
    return error;
}

using Answer = std::expected<std::string, SiteError>;

// After trimming, an id needs 6 to 64 ASCII letters, digits, "_" or "-": 5 and 65 characters fail,
// 6 and 64 pass. "abcdé1" is long enough, so it is the "é" that refuses it.
TEST(PeopleChecks, UserIds) {
    const std::pair<std::string, Answer> cases[] = {
        {"  abc_DEF-12  ", "abc_DEF-12"},
        {"abcde", std::unexpected(invalid("gecersiz", "user"))},
        {"abcdef", "abcdef"},
        {std::string(64, 'a'), std::string(64, 'a')},
        {std::string(65, 'a'), std::unexpected(invalid("gecersiz", "user"))},
        {"abc.def", std::unexpected(invalid("gecersiz", "user"))},
        {"abc def", std::unexpected(invalid("gecersiz", "user"))},
        {"", std::unexpected(invalid("gecersiz", "user"))},
        {"abcdé1", std::unexpected(invalid("gecersiz", "user"))},
    };
    for (const auto& [text, answer] : cases) {
        EXPECT_EQ(check_user_id(text), answer) << text;
    }
}

// Leading "@" signs go first, then a text that fits a user id is kept as it is, and only the rest
// is lowered and tried as a handle. "@@Ab_c" leaves 4 characters, too short for an id, so it
// becomes "ab_c", while "Ab_cDE" has 6 and keeps its capitals. A handle needs at least 3
// characters and takes no "-", no doubled "_" and no "_" at either end.
TEST(PeopleChecks, ProfileKeys) {
    const std::pair<std::string, Answer> cases[] = {
        {"@\u212Aaan", "kaan"}, // the Kelvin sign lowers to "k"
        {"@@Ab_c", "ab_c"},
        {"Ab_cDE", "Ab_cDE"}, // a user id keeps its case
        {" @SomeUser1 ", "SomeUser1"},
        {"abc", "abc"},
        {std::string(21, 'a') + "_", std::string(21, 'a') + "_"}, // a user id, not a handle
        {"a_b", "a_b"},
        {"Aİb", std::unexpected(no_such_person())}, // lowers to a dotted i
        {"a_" + std::string(18, 'b'), "a_" + std::string(18, 'b')},
        {"@", std::unexpected(no_such_person())},
        {"", std::unexpected(no_such_person())},
        {"a__b", std::unexpected(no_such_person())},
        {"_ab", std::unexpected(no_such_person())},
        {"ab_", std::unexpected(no_such_person())},
        {"ab", std::unexpected(no_such_person())},
        {"a-b", std::unexpected(no_such_person())},
        {std::string(65, 'a'), std::unexpected(no_such_person())},
    };
    for (const auto& [text, answer] : cases) {
        EXPECT_EQ(check_profile_key(text), answer) << text;
    }
}

std::string repeated(std::string_view piece, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

// The reason is matched exactly, untrimmed and with its case, and before the note: "nope" with an
// overlong note answers the reason's error. The note is trimmed before it is measured, and a
// missing or blank one becomes empty text.
TEST(PeopleChecks, ReportReasonsAndNotes) {
    // One code point, but two UTF-16 units and four UTF-8 bytes. 250 of them pass and one more "x"
    // fails, so the limit of 500 counts UTF-16 units, not bytes or code points.
    const std::string astral = "\U0001F600";
    const struct {
        std::string reason;
        std::optional<std::string> note;
        Answer answer;
    } cases[] = {
        {"uygunsuz", std::nullopt, ""},
        {"spam", "   ", ""},
        {"taciz", "  why  ", "why"},
        {"kimlik", std::string(500, 'x'), std::string(500, 'x')},
        {"diger", " " + std::string(500, 'x') + " ", std::string(500, 'x')},
        {"diger", std::string(501, 'x'), std::unexpected(invalid("too-long", "note"))},
        {"diger", repeated(astral, 250), repeated(astral, 250)},
        {"diger", repeated(astral, 250) + "x", std::unexpected(invalid("too-long", "note"))},
        {"diger", repeated(astral, 300), std::unexpected(invalid("too-long", "note"))},
        {"Spam", std::nullopt, std::unexpected(invalid("gecersiz", "reason"))},
        {" spam", std::nullopt, std::unexpected(invalid("gecersiz", "reason"))},
        {"", std::nullopt, std::unexpected(invalid("gecersiz", "reason"))},
        {"nope", std::string(501, 'x'), std::unexpected(invalid("gecersiz", "reason"))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(check_report_reason(c.reason, c.note), c.answer) << c.reason;
    }
}

// Base64 must be in its canonical form: "aGl=" fails because the last letter's two unused bits are
// not zero, as they are in "aGk=". White space is dropped around the data but refused inside it,
// and empty data is an empty picture, not an error.
TEST(PeopleChecks, PictureData) {
    const SiteError bad = invalid("gorsel", "image");
    const std::pair<std::string, Answer> cases[] = {
        {"", ""},
        {"AAAA", std::string(3, '\0')},
        {" data:image/png;base64, AAAA ", std::string(3, '\0')},
        {"AA==", std::string(1, '\0')},
        {"aGk=", "hi"},
        {"data:image/png;base64,", ""},
        {"AAA", std::unexpected(bad)},
        {"AB==", std::unexpected(bad)},
        {"aGl=", std::unexpected(bad)},
        {"AAAA\nAAAA", std::unexpected(bad)},
        {"AA AA", std::unexpected(bad)},
        {"data:image/png,AAAA", std::unexpected(bad)},
        {"AA=A", std::unexpected(bad)},
    };
    for (const auto& [text, answer] : cases) {
        EXPECT_EQ(decode_picture_data(text), answer) << text;
    }
}

// Three parts joined by dots: one or two digits, up to 15 digits, and a user id. Nothing is
// trimmed, so a leading space fails.
TEST(PeopleChecks, DirectoryCursors) {
    for (const char* good : {"12.345.user_01", "1.5.abcdef", "99.123456789012345.abcdef"}) {
        EXPECT_TRUE(check_directory_cursor(good)) << good;
    }
    for (const char* bad : {"123.5.user_01", "1.5", "1.5.abc", "1.1234567890123456.abcdef",
                            ".5.abcdef", "1..abcdef", " 1.5.abcdef", "1.5.abc.def", ""}) {
        EXPECT_FALSE(check_directory_cursor(bad)) << bad;
    }
}

// Valid ids come back trimmed and in order, with repeats kept.
TEST(PeopleChecks, CollectedUserIds) {
    using Ids = std::vector<std::string>;
    EXPECT_EQ(collect_valid_user_ids({" abc123 ", "ab", "bad id!", "abc123"}),
              (Ids{"abc123", "abc123"}));
    EXPECT_EQ(collect_valid_user_ids({std::string(65, 'a'), std::string(64, 'b')}),
              (Ids{std::string(64, 'b')}));
    EXPECT_TRUE(collect_valid_user_ids({}).empty());
}

// Allowed values differ by key and need not be a plain range: allow_connect takes 0 and 2 but not
// 1. The verified and publisher flags are refused at values that would suit a flag.
TEST(PeopleChecks, SettingsPatchEntries) {
    const struct {
        const char* key;
        // Held in 64 bits so the smallest value reaches the check whole; cut to 32 bits it would
        // turn into 0.
        std::int64_t value;
        bool allowed;
    } cases[] = {
        {"profile_public", 0, true},
        {"profile_public", 1, true},
        {"profile_public", 2, false},
        {"profile_public", -1, false},
        {"discoverable", 1, true},
        {"discoverable", 2, false},
        {"allow_connect", 0, true},
        {"allow_connect", 1, false},
        {"allow_connect", 2, true},
        {"allow_connect", 3, false},
        {"allow_message", 1, true},
        {"allow_message", 2, true},
        {"allow_message", 3, false},
        {"show_activity", 15, true},
        {"show_activity", 16, false},
        {"notify_app", 127, true},
        {"notify_app", 128, false},
        {"notify_mail", 127, true},
        {"notify_mail", 128, false},
        {"mail_news", 1, true},
        {"mail_news", -1, false},
        {"verified", 1, false},
        {"publisher", 0, false},
        {"Profile_Public", 1, false},
        {"", 0, false},
        {"notify_app", std::numeric_limits<std::int64_t>::min(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_allowed_setting(c.key, c.value), c.allowed) << c.key << " " << c.value;
    }
}

} // namespace
} // namespace zuv::site::people
