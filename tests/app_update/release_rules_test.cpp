/*
 * Checks the rules for release versions and release notes with tables of inputs. Version texts are
 * first parsed and turned back into normalised text; the ordering tests then build on that parser
 * through version_of to compare neighbours in a ranked list and near-equal pairs. The notes table
 * checks trimming, blank input and the length limit.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_update/release_notes.hpp"
#include "app_update/release_version.hpp"

namespace zuv::app_update {
namespace {

struct ParseCase {
    std::string text;
    std::optional<std::string> normalised; // none: refused
};

// Every leading lower-case v goes, so "vv1.4.0" becomes "1.4.0", but "V1.4.0" is refused. Leading
// zeros are refused in the three numbers and in numeric pre-release parts ("rc.01"), yet kept in
// build metadata ("build.007"). The largest number accepted is 18446744073709551615, the top of an
// unsigned 64-bit integer; one more is refused instead of wrapping round.
TEST(ParseReleaseVersion, ReadsSemanticVersionsAfterTrimmingAndLeadingLowerCaseV) {
    const std::vector<ParseCase> cases = {
        {"0.9.0", "0.9.0"},
        {"v0.9.0", "0.9.0"},
        {"vv1.4.0", "1.4.0"},
        {"  v1.4.0 \n", "1.4.0"},
        {"\u00a0\u30001.4.0\u2003", "1.4.0"},
        {"V1.4.0", std::nullopt},
        {"1.4", std::nullopt},
        {"1.4.0.1", std::nullopt},
        {"01.4.0", std::nullopt},
        {"1.04.0", std::nullopt},
        {"1.4.00", std::nullopt},
        {"1.4.0-rc.1", "1.4.0-rc.1"},
        {"1.4.0-rc.01", std::nullopt},
        {"1.4.0-0A.1-x", "1.4.0-0A.1-x"},
        {"1.4.0-", std::nullopt},
        {"1.4.0-rc..1", std::nullopt},
        {"1.4.0+build.007", "1.4.0+build.007"},
        {"1.4.0-beta+exp.sha.5114f85", "1.4.0-beta+exp.sha.5114f85"},
        {"1.4.0+", std::nullopt},
        {"1.4.0+a+b", std::nullopt},
        {"1.4.0-rc_1", std::nullopt},
        {"1 .4.0", std::nullopt},
        {"18446744073709551615.0.0", "18446744073709551615.0.0"},
        {"18446744073709551616.0.0", std::nullopt},
        {"", std::nullopt},
        {"v", std::nullopt},
        {"-1.4.0", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        const std::optional<ReleaseVersion> version = parse_release_version(c.text);
        // Must be an ASSERT: it guarantees that normalised holds a value when it is dereferenced
        // below.
        ASSERT_EQ(version.has_value(), c.normalised.has_value()) << c.text;
        if (version) {
            EXPECT_EQ(version->text(), *c.normalised) << c.text;
        }
    }
}

// Uses EXPECT because gtest's ASSERT macros need a function returning void. A text that does not
// parse is reported, and a default version stands in so that the caller can go on.
ReleaseVersion version_of(const std::string& text) {
    const auto version = parse_release_version(text);
    EXPECT_TRUE(version) << text;
    return version.value_or(ReleaseVersion{});
}

// SemVer gives build metadata no rank; here it breaks ties. No metadata comes first, numbers go by
// value (2 before 10), equal values put the one with leading zeros later (10 before 010), and
// numbers come before words.
TEST(ReleaseVersionOrder, FollowsSemVerPrecedenceThenTheBuildMetadata) {
    // Each text ranks strictly below the next one.
    const std::vector<std::string> ascending = {
        "0.8.3",      "0.9.0-alpha",  "0.9.0-alpha.1", "0.9.0-alpha.beta",
        "0.9.0-beta", "0.9.0-beta.2", "0.9.0-beta.11", "0.9.0-rc.1",
        "0.9.0",      "0.9.0+1",      "0.9.0+2",       "0.9.0+10",
        "0.9.0+010",  "0.9.0+a",      "0.9.0+a.1",     "0.9.1",
        "0.10.0",     "1.0.0",
    };
    // Only neighbours are compared, so the 18 texts give 17 pairs; a new text must go in at its
    // exact rank.
    for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
        const ReleaseVersion lower = version_of(ascending[i]);
        const ReleaseVersion higher = version_of(ascending[i + 1]);
        EXPECT_LT(lower, higher) << ascending[i] << " < " << ascending[i + 1];
        EXPECT_GT(higher, lower) << ascending[i + 1] << " > " << ascending[i];
        EXPECT_NE(lower, higher);
    }
}

TEST(ReleaseVersionOrder, EqualOnlyWhenAllFivePartsAreEqual) {
    EXPECT_EQ(version_of("v0.9.0"), version_of("0.9.0"));
    EXPECT_EQ(version_of(" 1.0.0-rc.1+b.2 "), version_of("1.0.0-rc.1+b.2"));
    EXPECT_NE(version_of("1.0.0+b.2"), version_of("1.0.0+b.02"));
    EXPECT_NE(version_of("1.0.0"), version_of("1.0.0+0"));
}

struct NotesCase {
    std::optional<std::string> notes;
    std::optional<std::string> cleaned;
};

// The limit counts characters, not bytes: 2500 two-byte letters are cut to 2000, which is 4000
// bytes. Trimming comes before cutting, for with "\n " in front a cut made first would leave only
// 1998 letters.
TEST(CleanReleaseNotes, TrimsDropsBlanksAndKeepsTwoThousandScalarValues) {
    std::string accented;
    for (int i = 0; i < 2500; ++i) {
        accented += "\u00e9"; // two bytes each
    }
    std::string first_two_thousand;
    for (int i = 0; i < 2000; ++i) {
        first_two_thousand += "\u00e9";
    }
    const std::vector<NotesCase> cases = {
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {" \t\n\u00a0\u2028 ", std::nullopt},
        {"\n\n\nFixes.\n  ", "Fixes."},
        {"  Line one\n\nLine two  ", "Line one\n\nLine two"},
        {accented, first_two_thousand},
        {"\n " + accented, first_two_thousand},
        {std::string(2000, 'x'), std::string(2000, 'x')},
        {std::string(2001, 'x'), std::string(2000, 'x')},
    };
    for (const NotesCase& c : cases) {
        EXPECT_EQ(clean_release_notes(c.notes), c.cleaned)
            << (c.notes ? c.notes->substr(0, 40) : "none");
    }
}

} // namespace
} // namespace zuv::app_update
