// The checks of a community report: the reason and note rule is the people's own (both run one
// table), the kind words exactly, and the id by its bytes.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "site/communities/report_checks.hpp"
#include "site/people/checks.hpp"

namespace zuv::site::communities {
namespace {

// Checks the three parts of a community report: its reason with the optional note, its kind and
// its target id. The reason and note cases are run a second time through the people's check, so
// the two rules cannot drift apart unnoticed. The astral helper repeats one four-byte UTF-8
// character, which is needed to tell apart the ways of measuring a note's length.
std::string astral(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += "\xF0\x9F\x98\x80";
    }
    return text;
}

TEST(ReportChecks, TheReasonAndNoteRuleIsThePeoplesOwn) {
    const SiteError bad_reason = make_validation_error("gecersiz", "reason");
    const SiteError too_long = make_validation_error("too-long", "note");
    // The note is trimmed before it is measured, so 500 characters between two spaces pass, and a
    // blank note becomes no note. The four-byte character counts as two units: 250 of them make
    // 500 and pass, 251 make 502 and fail. The reason is checked first, so a bad reason with a
    // note that is too long reports the reason.
    const struct {
        std::string reason;
        std::optional<std::string> note;
        std::expected<std::optional<std::string>, SiteError> checked;
    } cases[] = {
        {"spam", std::nullopt, std::nullopt},
        {"taciz", "", std::nullopt},
        {"uygunsuz", " \n\t", std::nullopt},
        {"kimlik", "  two  words ", "two  words"},
        {"diger", std::string(500, 'x'), std::string(500, 'x')},
        {"diger", " " + std::string(500, 'x') + " ", std::string(500, 'x')},
        {"diger", std::string(501, 'x'), std::unexpected(too_long)},
        {"spam", astral(250), astral(250)},
        {"spam", astral(251), std::unexpected(too_long)},
        {"Spam", std::nullopt, std::unexpected(bad_reason)},
        {"spam ", std::nullopt, std::unexpected(bad_reason)},
        {"", std::nullopt, std::unexpected(bad_reason)},
        {"abuse", std::string(501, 'x'), std::unexpected(bad_reason)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(check_report_reason_note(c.reason, c.note), c.checked) << c.reason;
        // The people's rule answers the same, with the empty text for no note.
        const auto people = people::check_report_reason(c.reason, c.note);
        // Stops the test if the two answers disagree on success, because the lines below read the
        // value or the error of both.
        ASSERT_EQ(people.has_value(), c.checked.has_value()) << c.reason;
        if (people) {
            EXPECT_EQ(*people, c.checked->value_or("")) << c.reason;
        } else {
            EXPECT_EQ(people.error(), c.checked.error()) << c.reason;
        }
    }
}

TEST(ReportChecks, KindsAreExactWordsAndIdsAreMeasuredInBytes) {
    for (const char* kind : {"konu", "yorum", "sohbet", "topluluk"}) {
        EXPECT_EQ(check_report_kind(kind), kind);
    }
    for (const char* kind : {"Konu", " konu", "konu ", "kisi", ""}) {
        EXPECT_EQ(check_report_kind(kind),
                  std::unexpected(make_validation_error("gecersiz", "kind")))
            << kind;
    }
    // 33 characters of two bytes each make 66 bytes, over the limit of 64, though the character
    // count is well below it. Its first 64 bytes are 32 whole characters and pass.
    std::string two_byte_33;
    for (int i = 0; i < 33; ++i) {
        two_byte_33 += "\xC3\xA7";
    }
    const SiteError bad_id = make_validation_error("gecersiz", "id");
    const struct {
        std::string id;
        // Outer white space is removed before the id is measured and returned; spaces and
        // punctuation inside it stay.
        std::expected<std::string, SiteError> checked;
    } ids[] = {
        {" 42 ", "42"},
        {std::string(64, 'a'), std::string(64, 'a')},
        {"a b, c!", "a b, c!"},
        {two_byte_33.substr(0, 64), two_byte_33.substr(0, 64)},
        {std::string(65, 'a'), std::unexpected(bad_id)},
        {two_byte_33, std::unexpected(bad_id)},
        {"", std::unexpected(bad_id)},
        {"  ", std::unexpected(bad_id)},
    };
    for (const auto& c : ids) {
        EXPECT_EQ(check_report_target(c.id), c.checked) << c.id;
    }
}

} // namespace
} // namespace zuv::site::communities
