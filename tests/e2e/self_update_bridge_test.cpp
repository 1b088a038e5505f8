// The self-update of a per-user copy driven from its page: a copy of the built program in a
// temporary install folder checks the fake site, downloads and verifies a signed release (the
// page's listener sees the progress) and installs it; the new program starts in its place with
// the original command line.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "page_steps.hpp"
#include "support/webdriver.hpp"
#include "update_copy.hpp"

namespace zuv::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(SelfUpdateBridge, AnInstalledCopyReplacesItselfWithTheSignedReleaseAndReopens) {
    UpdateCopy copy;
    ASSERT_FALSE(copy.stub().empty());
    const std::string& stub = copy.stub();
    const fs::path& program = copy.program();
    const fs::path marker = copy.marker();
    WebDriverSession page(program, copy.environment(), copy.folders().root());

    // The page's own update controller checks once shortly after the start; with nothing
    // offered it finds nothing and stays quiet until its next turn, long after this test.
    json status;
    ASSERT_TRUE(eventually(
        [&] {
            status = invoke_in_page(page, "app_update_info");
            return status.at("ok") == true && !status.at("value").at("lastChecked").is_null();
        },
        std::chrono::seconds(30)))
        << status.dump();
    ASSERT_EQ(status.at("value").at("supported"), true) << status.dump();
    copy.offer_release();

    page.execute_async("const done = arguments[arguments.length - 1]; window.__progress = [];"
                       "window.__ZUV_SHELL__.listen('app-update-progress', e => "
                       "window.__progress.push(e.payload)).then(() => done(null));");
    // The controller's check may still hold the busy flag for a moment.
    json checked;
    ASSERT_TRUE(eventually(
        [&] {
            checked = invoke_in_page(page, "app_update_check");
            return checked.at("ok") == true;
        },
        std::chrono::seconds(10)))
        << checked.dump();
    ASSERT_EQ(checked,
              (json{{"ok", true},
                    {"value",
                     {{"version", "99.0.0"}, {"notes", "The stub release"}, {"date", nullptr}}}}))
        << checked.dump();
    const json downloaded = invoke_in_page(page, "app_update_download");
    ASSERT_EQ(downloaded.at("ok"), true) << downloaded.dump();
    // Events reach the page after the answer's own message; wait for the last one.
    json progress;
    ASSERT_TRUE(eventually(
        [&] {
            progress = page.execute("return window.__progress;");
            return !progress.empty() && progress.back().at("downloaded") == stub.size();
        },
        std::chrono::seconds(10)))
        << progress.dump();
    EXPECT_EQ(progress.back(),
              (json{{"version", "99.0.0"}, {"downloaded", stub.size()}, {"total", stub.size()}}));

    // The program is replaced while this call waits: its answer may never come.
    page.execute("window.__ZUV_SHELL__.invoke('app_update_install', {}); return null;");
    ASSERT_TRUE(eventually([&] { return fs::exists(marker) && !read_bytes(marker).empty(); },
                           std::chrono::seconds(30)))
        << page.driver_log();
    const std::vector<std::string> started = copy.stub_command_line();
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.front(), program.string());
    EXPECT_EQ(started.back(), "--automation");
    EXPECT_EQ(read_bytes(program), stub);
    EXPECT_EQ(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
}

} // namespace
} // namespace zuv::testing
