// The diagnostics mode's end with a diagnostics folder set (start-up never sets one).

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/commands/smoke_report.hpp"
#include "shell/headless/headless_shell.hpp"
#include "support/temp_dir.hpp"

namespace zuv::app {
namespace {

using nlohmann::json;

std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One report and the exit status expected for it. The report stays as text, so that shapes other
// than an object can be listed as well.
struct Verdict {
    const char* report;
    int status;
};

class SmokeVerdict : public ::testing::TestWithParam<Verdict> {};

TEST_P(SmokeVerdict, WritesTheReportThenEndsWithItsVerdict) {
    zuv::testing::TempDir root;
    // Neither of the two levels exists yet, so the call has to create both.
    const auto folder = root / "diagnostics/run";
    shell::HeadlessShell shell;
    const json report = json::parse(GetParam().report);

    ASSERT_TRUE(complete_smoke_run(folder, report, shell));

    EXPECT_EQ(shell.exit_status(), GetParam().status);
    // Compared as parsed JSON, so the layout of the file does not matter here.
    EXPECT_EQ(json::parse(read_file(folder / smoke_report_file_name)), report);
}

// Status 0 needs an object whose "ok" is the boolean true. The string "yes", a missing key, an
// array and a bare true all end with 1, and their reports are written all the same.
INSTANTIATE_TEST_SUITE_P(CompleteSmokeRun, SmokeVerdict,
                         ::testing::Values(Verdict{R"({"ok": true, "steps": []})", 0},
                                           Verdict{R"({"ok": false})", 1},
                                           Verdict{R"({"ok": "yes"})", 1},
                                           Verdict{R"({"passed": true})", 1}, Verdict{"[1, 2]", 1},
                                           Verdict{"true", 1}));

TEST(CompleteSmokeRun, ReplacesAnEarlierReportWithPrettyJson) {
    zuv::testing::TempDir folder;
    std::ofstream(folder / smoke_report_file_name) << "an older and much longer report text";
    shell::HeadlessShell shell;

    ASSERT_TRUE(complete_smoke_run(folder.path(), {{"ok", true}, {"steps", {1}}}, shell));

    // An exact comparison: two spaces of indent, no newline at the end and nothing left of the
    // earlier text.
    EXPECT_EQ(read_file(folder / smoke_report_file_name),
              "{\n  \"ok\": true,\n  \"steps\": [\n    1\n  ]\n}");
}

TEST(CompleteSmokeRun, AFolderThatCannotBeMadeFailsWithoutEnding) {
    zuv::testing::TempDir root;
    // A regular file stands where the parent folder would have to be, so creating "taken/run"
    // fails whatever rights the test runs with.
    std::ofstream(root / "taken") << "a file where the folder should go";
    shell::HeadlessShell shell;

    const auto done = complete_smoke_run(root / "taken/run", {{"ok", true}}, shell);

    ASSERT_FALSE(done);
    EXPECT_FALSE(done.error().empty());
    // The report says ok, but it could not be written, so no exit status is set.
    EXPECT_FALSE(shell.exit_status());
}

TEST(CompleteSmokeRun, OffWithoutADiagnosticsFolder) {
    shell::HeadlessShell shell;
    // Without a folder the call fails before it ends the shell, although the report itself would
    // pass.
    EXPECT_EQ(complete_smoke_run(std::nullopt, {{"ok", true}}, shell).error(),
              "Tanılama modu kapalı.");
    EXPECT_FALSE(shell.exit_status());
}

} // namespace
} // namespace zuv::app
