// The small rules of recipes: version texts, commits, repository parts, the package key and
// its pin, the download reports of a revision archive, and the version an archive names.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/archive/zip_builder.hpp"
#include "installer/recipes/archive_meta.hpp"
#include "installer/recipes/install_progress_report.hpp"
#include "installer/recipes/recipe_rules.hpp"

namespace zuv::installer {
namespace {

// Runs tables of accepted and refused texts through the recipe checks, then feeds byte counts to
// the download reporter and built archives to the version reader. The version, commit and
// repository checks are called on their own, while the pin check looks up the key that
// clawhub_package_key builds. The reporter tests go through reports_over, which turns read sizes
// into the running total that after_read takes.
TEST(RecipeRules, VersionTexts) {
    // The two padded rows fix the length limit: "1" plus 63 letters is 64 characters and passes,
    // one letter more is refused. Letters may follow the leading digit, but an underscore, a
    // space, a slash or a non-ASCII letter refuses the whole text.
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"1", true},
        {"1.2.3", true},
        {"0.1.0-beta+build.7", true},
        {"1" + std::string(63, 'a'), true},
        {"1" + std::string(64, 'a'), false},
        {"", false},
        {"v1.2", false},
        {"1.2.3/../x", false},
        {"1.2 3", false},
        {"1_2", false},
        {"1.\xC3\xA7", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_valid_version(c.text).has_value(), c.valid) << c.text;
    }
    // An absent version is refused just like an empty one, so a caller gets no default from this
    // check.
    EXPECT_FALSE(is_valid_version(std::nullopt));
}

TEST(RecipeRules, CommitIdsAndRepositoryParts) {
    EXPECT_TRUE(is_commit_id(std::string(40, 'a')));
    // Hex digits of both cases count; the length must be exactly 40, so 39 and 41 both fail.
    EXPECT_TRUE(is_commit_id("0123456789ABCDEFabcdef0123456789abcdef01"));
    EXPECT_FALSE(is_commit_id(std::string(39, 'a')));
    EXPECT_FALSE(is_commit_id(std::string(41, 'a')));
    EXPECT_FALSE(is_commit_id(std::string(39, 'a') + "g"));

    // One bad part refuses the pair, whichever side it is on. Dots are fine inside a part, as in
    // "a.b_c-d", but a part that is only "." or ".." is refused.
    const struct {
        std::vector<std::string_view> parts;
        bool valid;
    } cases[] = {
        {{"acme", "skills"}, true},   {{"a.b_c-d", "X9"}, true}, {{"", "skills"}, false},
        {{"acme", "."}, false},       {{"..", "skills"}, false}, {{"ac me", "skills"}, false},
        {{"acme", "sk:ills"}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(valid_repo_segments(c.parts), c.valid) << c.parts[0] << "/" << c.parts[1];
    }
}

TEST(RecipeRules, PackageKeyAndPin) {
    const std::string key = clawhub_package_key("acme", "demo", "1.2.3");
    EXPECT_EQ(key, "clawhub:acme/demo@1.2.3");
    // The pin is stored under the full key, version included. That is why 1.2.4 passes below with
    // a different hash: it has no pin to disagree with, while 1.2.3 with a changed hash fails.
    const std::map<std::string, std::string> pins = {{key, std::string(64, 'a')}};
    EXPECT_TRUE(check_clawhub_pin(pins, key, std::string(64, 'a')));
    EXPECT_TRUE(check_clawhub_pin(pins, "clawhub:acme/demo@1.2.4", std::string(64, 'b')));
    EXPECT_EQ(check_clawhub_pin(pins, key, std::string(64, 'b')).error(), pin_changed_text);
}

// Returns the totals at which a report was due. One DownloadReports lives through the whole call,
// because whether a report is due depends on the earlier ones.
std::vector<std::uint64_t> reports_over(const std::vector<std::uint64_t>& read_sizes) {
    DownloadReports reports;
    std::vector<std::uint64_t> reported;
    std::uint64_t received = 0;
    for (const std::uint64_t size : read_sizes) {
        received += size;
        if (const auto due = reports.after_read(received)) {
            reported.push_back(*due);
        }
    }
    return reported;
}

TEST(DownloadReports, OneReportEachHalfMebibyteMore) {
    // Eight reads of 65,536 make 524,288 and sixteen make 1,048,576; the last four add only
    // 262,144, so no third report comes.
    EXPECT_EQ(reports_over(std::vector<std::uint64_t>(20, 65'536)),
              (std::vector<std::uint64_t>{524'288, 1'048'576}));
    EXPECT_EQ(reports_over(std::vector<std::uint64_t>(7, 65'536)), std::vector<std::uint64_t>{})
        << "below 512 KiB: none";
    // The report carries the real total, not a rounded one: 565,536 is the first total past
    // 524,288. The next read brings 631,072, only 65,536 more, and the last brings 1,131,072,
    // which is 565,536 more.
    EXPECT_EQ(reports_over({65'536, 500'000, 65'536, 500'000}),
              (std::vector<std::uint64_t>{565'536, 1'131'072}));
    // At 900,000 only 300,000 bytes have come since the report at 600,000, so the next one waits
    // for 1,200,000.
    EXPECT_EQ(reports_over({300'000, 300'000, 300'000, 300'000}),
              (std::vector<std::uint64_t>{600'000, 1'200'000}))
        << "counted from the last report, not from the thresholds";
}

TEST(ArchiveMetaVersion, ReadsOnlyTheRootMetaFileAndItsFirst64KiB) {
    using test::ZipBuilder;
    // Spaces are legal between JSON tokens, so the padded rows are well-formed documents and only
    // the read limit can decide their result.
    const std::string padding(10 * 1024 * 1024, ' ');
    // `{"version": "2"` is 15 characters and the closing brace one more, so 65,536 - 16 spaces
    // make exactly 64 KiB and the brace is still read. In the 10 MiB row the brace lies beyond the
    // cut, and the incomplete JSON gives no version.
    const struct {
        const char* name;
        std::string archive;
        std::optional<std::string> version;
    } cases[] = {
        {"named", ZipBuilder().file("_meta.json", R"({"version": "1.2.3"})").bytes(), "1.2.3"},
        {"none", ZipBuilder().file("SKILL.md", "x").bytes(), std::nullopt},
        {"in a folder", ZipBuilder().file("a/_meta.json", R"({"version": "1"})").bytes(),
         std::nullopt},
        {"other case", ZipBuilder().file("_META.json", R"({"version": "1"})").bytes(),
         std::nullopt},
        {"not text", ZipBuilder().file("_meta.json", R"({"version": 1})").bytes(), std::nullopt},
        {"not JSON", ZipBuilder().file("_meta.json", "version=1").bytes(), std::nullopt},
        {"not UTF-8", ZipBuilder().file("_meta.json", "{\"version\": \"1\xff\"}").bytes(),
         std::nullopt},
        {"10 MiB, cut at 64 KiB",
         ZipBuilder().file("_meta.json", R"({"version": "1")" + padding + "}").bytes(),
         std::nullopt},
        {"64 KiB exactly",
         ZipBuilder()
             .file("_meta.json", R"({"version": "2")" + std::string(65'536 - 16, ' ') + "}")
             .bytes(),
         "2"},
        {"not an archive", "PK but not really", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(archive_meta_version(c.archive), c.version) << c.name;
    }
}

} // namespace
} // namespace zuv::installer
