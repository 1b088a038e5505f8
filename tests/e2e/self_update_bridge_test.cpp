// The self-update of a per-user copy driven from its page: a copy of the built program in a
// temporary install folder checks the fake site, downloads and verifies a signed release (the
// page's listener sees the progress) and installs it; the new program starts in its place with
// the original command line.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "program_fixture.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/update_signer/update_signer.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

json invoke(WebDriverSession& page, const std::string& command) {
    return page.execute_async("const done = arguments[arguments.length - 1];"
                              "window.__ZUV_SHELL__.invoke('" +
                              command +
                              "', {}).then(v => done({ok: true, value: v === undefined ? null : "
                              "v}), e => done({ok: false, error: e}));");
}

TEST(SelfUpdateBridge, AnInstalledCopyReplacesItselfWithTheSignedReleaseAndReopens) {
    const UpdateSigner signer("test-update");
    FakeSite site;
    ProgramFolders folders;
    const TempDir install;
    const fs::path program = install / "zuv-skills";
    fs::copy_file(built_program("zuv-skills"), program);
    const std::string stub = read_bytes(built_program("zuv-update-stub"));
    ASSERT_FALSE(stub.empty());

    site.set_app_download("zuv-skills-99.0.0", {.bytes = stub});
    site.set_app_release(200,
                         json{{"version", "99.0.0"},
                              {"notes", "The stub release"},
                              {"url", site.app_download_url("zuv-skills-99.0.0")},
                              {"signature", signer.signature_setting(stub, "version:99.0.0")}});

    const fs::path marker = folders.root() / "stub-started.txt";
    std::map<std::string, std::string> environment = folders.environment();
    environment["ZUV_PACKAGE_KIND"] = "user-binary";
    environment["ZUV_UPDATE_PUBKEY"] = signer.public_key_setting();
    environment["ZUV_PEERS_JSON"] =
        json{{"site", site.origin()}, {"updater", site.origin() + "/app/latest.json"}}.dump();
    environment["ZUV_UPDATE_STUB_MARKER"] = marker.string();
    WebDriverSession page(program, environment, folders.root());

    const json status = invoke(page, "app_update_info");
    ASSERT_EQ(status.at("ok"), true) << status.dump();
    ASSERT_EQ(status.at("value").at("supported"), true) << status.dump();

    page.execute_async("const done = arguments[arguments.length - 1]; window.__progress = [];"
                       "window.__ZUV_SHELL__.listen('app-update-progress', e => "
                       "window.__progress.push(e.payload)).then(() => done(null));");
    const json checked = invoke(page, "app_update_check");
    ASSERT_EQ(checked,
              (json{{"ok", true},
                    {"value",
                     {{"version", "99.0.0"}, {"notes", "The stub release"}, {"date", nullptr}}}}))
        << checked.dump();
    const json downloaded = invoke(page, "app_update_download");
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
    const std::vector<std::string> started = lines_of(read_bytes(marker));
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.front(), program.string());
    EXPECT_EQ(started.back(), "--automation");
    EXPECT_EQ(read_bytes(program), stub);
    EXPECT_EQ(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
}

} // namespace
} // namespace zuv::testing
