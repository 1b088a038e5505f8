// The peers of a Settings run that installs a skill of the embedded catalogue into Claude Code:
// a fake archive host serving the pinned revision of its repository, the fake site to sign up
// against, and a peer that answers 404 for every other host the main screen may ask, so that
// nothing leaves the machine; with the program's environment that names them and the install
// through the page's shell.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "installer/archive/zip_builder.hpp"
#include "program_fixture.hpp"
#include "support/fake_server.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {

// An entry of the embedded catalogue with a GitHub recipe, and its pinned revision.
inline constexpr char skill_item_id[] = "skill:anthropics/skills:skills/frontend-design/SKILL.md";
inline constexpr char skill_revision[] = "9d2f1ae187231d8199c64b5b762e1bdf2244733d";
// The SKILL.md text of the entry's archive, as the install puts it on disk.
inline constexpr char design_skill_text[] = "# Design";

// With `hold_archive`, the archive's answer waits until `release_archive` (at most 90 s), so a
// test can look at the install while it downloads.
class SkillArchivePeers {
public:
    explicit SkillArchivePeers(const std::string& skill_text, bool hold_archive = false)
        : hold_archive_(hold_archive), archive_(installer::test::ZipBuilder()
                                                    .file(std::string("skills-") + skill_revision +
                                                              "/skills/frontend-design/SKILL.md",
                                                          skill_text)
                                                    .bytes()),
          archives_([this](httplib::Server& server, Gate& gate) {
              server.Get(std::string("/anthropics/skills/zip/") + skill_revision,
                         [this, &gate](const httplib::Request&, httplib::Response& response) {
                             ++archive_requests_;
                             if (hold_archive_) {
                                 gate.wait(std::chrono::seconds(90));
                             }
                             response.set_content(archive_, "application/zip");
                         });
          }),
          elsewhere_([](httplib::Server&) {}) {}

    FakeSite& site() { return site_; }
    int archive_requests() const { return archive_requests_; }
    void release_archive() { archives_.gate().open(); }

    // The program's environment for these folders, with every peer pointed at the fakes.
    std::map<std::string, std::string> environment(const ProgramFolders& folders) const {
        std::map<std::string, std::string> environment = folders.environment();
        environment["ZUV_PEERS_JSON"] =
            install_peers_json(site_.origin(), archives_.origin(), elsewhere_.origin());
        return environment;
    }

private:
    bool hold_archive_;
    std::string archive_;
    std::atomic<int> archive_requests_ = 0;
    FakeServer archives_;
    FakeServer elsewhere_;
    FakeSite site_;
};

// Installs the skill into Claude Code through the page's shell: {ok, record} or {ok, error}.
inline nlohmann::json install_skill_from_page(WebDriverSession& page) {
    return page.execute_async("const done = arguments[arguments.length - 1];"
                              "window.__ZUV_SHELL__.invoke('install_item', {id: " +
                              nlohmann::json(skill_item_id).dump() +
                              ", agentId: 'claude'})"
                              "  .then((record) => done({ok: true, record}),"
                              "        (error) => done({ok: false, error}));");
}

} // namespace zuv::testing
