// zuv-invoke with the update commands: the built tool, its updater from a peers file, against
// the fake site's release manifest.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app_update/build_target.hpp"
#include "support/child_process.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/project_folders.hpp"
#include "support/temp_dir.hpp"

namespace zuv::app_update {
namespace {

using json = nlohmann::json;
using namespace std::chrono_literals;

// Runs the built zuv-invoke as a separate process, so what is tested is its output lines, its exit
// status and the files it leaves. Both input files must exist before run() starts the tool.
class UpdateInvoke : public ::testing::Test {
protected:
    void SetUp() override {
        // The tool itself fills in {{arch}}; the site later sees the real architecture in the
        // request.
        std::ofstream(scratch / "peers.json")
            << json{{"updater", site.origin() + "/app/latest.json?arch={{arch}}"}}.dump();
        // Each entry is a command and its arguments. Asking for the info before and after the
        // check shows what the check changed.
        std::ofstream(scratch / "script.json")
            << json::array({json::array({"app_update_info", json::object()}),
                            json::array({"app_update_check", json::object()}),
                            json::array({"app_update_info", json::object()})})
                   .dump();
    }

    // The answer lines of the script, run as a copy of the given package kind.
    std::vector<json> run(const std::string& kind, int& status) const {
        zuv::testing::ChildProcess tool(
            zuv::testing::build_folder() / "zuv-invoke",
            {"--home", home.path().string(), "--data", (home / "data").string(), "--peers",
             (scratch / "peers.json").string(), "--script", (scratch / "script.json").string()},
            {{"ZUV_PACKAGE_KIND", kind}}, scratch.path());
        // A tool that has not ended after 30 seconds gives -1, which neither test expects.
        status = tool.wait_for_exit(30s).value_or(-1);
        std::vector<json> lines;
        std::istringstream out(tool.standard_output());
        for (std::string line; std::getline(out, line);) {
            // Each line must be a JSON document of its own; anything else makes the parser throw
            // and the test fail.
            lines.push_back(json::parse(line));
        }
        EXPECT_EQ(tool.standard_error(), "");
        return lines;
    }

    zuv::testing::FakeSite site;
    zuv::testing::TempDir home;
    zuv::testing::TempDir scratch;
};

TEST_F(UpdateInvoke, AnInstalledCopyChecksTheManifestAndReportsTheRelease) {
    const std::string arch = target_arch;
    // The answer is a tidied form of this manifest: v0.9.0 loses its v and the notes lose the
    // spaces around them. The signature is a mere letter, which the check accepts because it does
    // not verify it.
    site.set_app_release(
        200,
        json{{"version", "v0.9.0"},
             {"notes", "  Faster start.  "},
             {"pub_date", "2026-12-01T10:00:00Z"},
             {"platforms",
              {{"linux-" + arch, {{"url", "https://downloads.example/z"}, {"signature", "s"}}}}}});
    int status = -1;
    const std::vector<json> lines = run("user-binary", status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0]["ok"]["supported"], true);
    EXPECT_EQ(lines[0]["ok"]["reason"], nullptr);
    EXPECT_EQ(lines[0]["ok"]["lastChecked"], nullptr);
    EXPECT_EQ(lines[1], (json{{"ok",
                               {{"version", "0.9.0"},
                                {"notes", "Faster start."},
                                {"date", "2026-12-01T10:00:00Z"}}}}));
    // Null on the first line and a number here: the check in between stored its time.
    EXPECT_TRUE(lines[2]["ok"]["lastChecked"].is_number_unsigned()) << lines[2].dump();
    // One request for the whole script, so the two info commands do not ask the site.
    EXPECT_EQ(site.app_release_targets(),
              std::vector<std::string>{"/app/latest.json?arch=" + arch});
}

TEST_F(UpdateInvoke, AnotherCopySaysWhyAndAsksNothing) {
    int status = -1;
    const std::vector<json> lines = run("none", status);
    // The refused check makes the exit status 1, yet the command after it still runs and prints
    // its line.
    EXPECT_EQ(status, 1);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0]["ok"]["supported"], false);
    EXPECT_EQ(lines[0]["ok"]["reason"], "not-installed");
    EXPECT_EQ(lines[1], (json{{"err", "Updates are off (not-installed)."}}));
    EXPECT_EQ(lines[2]["ok"]["lastChecked"], nullptr);
    EXPECT_TRUE(site.app_release_targets().empty());
    // A refused check does not count as one, so no record with a time is written.
    EXPECT_FALSE(std::filesystem::exists(home / "data" / "app-update.json"));
}

} // namespace
} // namespace zuv::app_update
