// Installing an embedded catalogue item from the page of the real program: the page's
// "install-progress" listener hears every report, in order, before the call resolves, and the
// skill folder and its record are on disk afterwards.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "installer/archive/zip_builder.hpp"
#include "program_fixture.hpp"
#include "skill_archive_peers.hpp"
#include "support/fake_peer.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using nlohmann::json;

// Serves a small zip from a fake archive host, has the page install one skill from it over the
// shell bridge, and compares what the page heard with a fixed list of reports built by the helper
// here. The host must be answering before the program starts, because its address is passed in the
// environment. Bytes of zero and a null total are the defaults, standing for a stage that gives no
// sizes.
json report(const std::string& stage, const std::string& message, std::uint64_t bytes = 0,
            json total = nullptr) {
    return {{"itemId", skill_item_id}, {"agentId", "claude"}, {"stage", stage},
            {"message", message},      {"bytes", bytes},      {"total", total}};
}

TEST(InstallProgressBridge, ThePageHearsEveryReportBeforeTheInstallResolves) {
    // GitHub archives put everything under one folder named after the repository and the revision;
    // the installed path must not contain it. The second skill is there to show that its neighbour
    // is left out.
    const std::string top = std::string("skills-") + skill_revision + "/";
    const std::string archive = installer::test::ZipBuilder()
                                    .file(top + "skills/frontend-design/SKILL.md", "# Design")
                                    .file(top + "skills/other/SKILL.md", "# Other")
                                    .bytes();
    FakePeer archives("127.0.0.1");
    archives.answer(std::string("/anthropics/skills/zip/") + skill_revision,
                    {.status = 200, .body = archive, .headers = {}, .chunked = false});

    ProgramFolders folders;
    // The agent's folder exists beforehand but its skills folder does not, so the install has to
    // create that.
    std::filesystem::create_directories(folders.home() / ".claude");
    std::map<std::string, std::string> environment = folders.environment();
    environment["ZUV_PEERS_JSON"] = json{{"githubArchive", archives.base()}}.dump();
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());

    // The last argument is WebDriver's callback, and both outcomes call it, so a failed install
    // returns its error and the reports so far instead of running into the script timeout. The
    // install starts after the listener's promise resolves, or early reports could be missed. Each
    // event stores the flag's value at that moment; a report arriving after the callback would be
    // missing from the list.
    const json outcome = page.execute_async(
        "const done = arguments[arguments.length - 1];"
        "const shell = window.__ZUV_SHELL__;"
        "const heard = [];"
        "let resolved = false;"
        "shell.listen('install-progress', (event) => heard.push({resolved, payload: "
        "event.payload}))"
        "  .then(() => shell.invoke('overview', {}))"
        "  .then(() => shell.invoke('install_item', {id: '" +
        std::string(skill_item_id) +
        "', agentId: 'claude'}))"
        "  .then((record) => { resolved = true; done({ok: true, record, heard}); },"
        "        (error) => done({ok: false, error, heard}));");

    ASSERT_EQ(outcome.at("ok"), true) << outcome.dump();
    std::vector<json> payloads;
    for (const json& heard : outcome.at("heard")) {
        EXPECT_EQ(heard.at("resolved"), false) << heard.dump();
        payloads.push_back(heard.at("payload"));
    }
    // Comparing whole vectors checks order, number and content together. The archive's size first
    // appears with the extract stage, as both bytes and total.
    EXPECT_EQ(payloads, (std::vector<json>{
                            report("prepare", "Hedef ve kaynak denetleniyor"),
                            report("download", "Sabit sürüm GitHub üzerinden indiriliyor"),
                            report("extract", "Skill ve yardımcı dosyalar doğrulanıyor",
                                   archive.size(), archive.size()),
                            report("write", "Skill ajan klasörüne kuruluyor"),
                            report("done", "Kurulum tamamlandı"),
                        }));

    const std::filesystem::path folder = folders.home() / ".claude/skills/frontend-design";
    // If the file is missing, the stream yields nothing and the comparison fails on an empty text.
    std::ifstream skill(folder / "SKILL.md");
    std::ostringstream text;
    text << skill.rdbuf();
    EXPECT_EQ(text.str(), "# Design");
    EXPECT_FALSE(std::filesystem::exists(folders.home() / ".claude/skills/other"));
    EXPECT_EQ(outcome.at("record").at("path"), folder.string());

    std::ifstream state(folders.data_dir() / "state.json");
    const json stored = json::parse(state);
    // Fatal, because the lines below index the first entry.
    ASSERT_EQ(stored.at("installed").size(), 1U);
    EXPECT_EQ(stored.at("installed")[0].at("itemId"), skill_item_id);
    EXPECT_EQ(stored.at("installed")[0].at("revision"), skill_revision);
    // The record given to the page and the one on disk must share their id.
    EXPECT_EQ(stored.at("installed")[0].at("id"), outcome.at("record").at("id"));
}

} // namespace
} // namespace zuv::testing
