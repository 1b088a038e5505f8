// The installed tools and the activity of Settings in the real program, signed in against the
// fake site: a skill installed from a fake archive peer is turned off (its folder moves into the
// data folder's disabled/<record id>), on again (back in the agent's skills folder) and removed
// after the confirmation (gone from disk and from state.json); the timeline then lists the
// install, the disable, the enable and the removal under Today. Pictures of both sections, in
// both themes, go to ZUV_SCREENSHOT_DIR.

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "skill_archive_peers.hpp"
#include "support/file_text.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

std::string row_of(const std::string& record_id) {
    return "document.querySelector('#settings-installed tr[data-record=' + " + js(js(record_id)) +
           " + ']')";
}

constexpr const char* status_line = "document.querySelector('#settings-installed .st-live')";

json state_of(const ProgramFolders& folders) {
    return json::parse(read_file(folders.data_dir() / "state.json"));
}

bool status_reads(WebDriverSession& page, const std::string& text) {
    return page_says(page, std::string(status_line) + "?.textContent === " + js(text), 30s);
}

// Scrolls the section under the top bar and takes a picture once the page has settled.
void picture_of(WebDriverSession& page, const std::string& section, const std::string& name) {
    page.execute("document.getElementById(" + js(section) +
                 ").scrollIntoView({block: 'start', behavior: 'instant'});");
    settled_picture(page, name);
}

TEST(SettingsInstalled, TurnsASkillOffAndOnAndRemovesItOnDiskWithEveryStepInTheTimeline) {
    SkillArchivePeers peers(design_skill_text);
    ProgramFolders folders;
    std::filesystem::create_directories(folders.home() / ".claude");
    const std::map<std::string, std::string> environment = peers.environment(folders);
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, peers.site()));

    const json installed = install_skill_from_page(page);
    ASSERT_EQ(installed.at("ok"), true) << installed.dump();
    const std::string record_id = installed.at("record").at("id").get<std::string>();
    const std::filesystem::path folder = folders.home() / ".claude/skills/frontend-design";
    const std::filesystem::path disabled = folders.data_dir() / "disabled" / record_id;
    ASSERT_EQ(read_file(folder / "SKILL.md"), design_skill_text);

    ASSERT_NO_FATAL_FAILURE(open_settings_at(page, "installed"));
    const std::string row = row_of(record_id);
    // The install ran outside the page's queue, so the list learns of it from its Refresh.
    page.execute("[...document.querySelectorAll('#settings-installed button')].find((b) => "
                 "b.textContent.trim() === 'Refresh').click();");
    ASSERT_TRUE(status_reads(page, "Installed list updated."));
    ASSERT_TRUE(page_says(page, row))
        << page.execute("return document.getElementById('settings-installed').innerText;");
    EXPECT_EQ(page.execute("return " + row + ".querySelector('.it-path').textContent;"),
              folder.string());
    picture_of(page, "settings-installed", "settings-installed-light");

    // Off: the folder moves into the data folder's disabled/<record id>.
    const std::string turn_off = button_named("Turn frontend-design off in Claude Code");
    ASSERT_TRUE(page_says(page, turn_off, 5s));
    page.execute(turn_off + ".click();");
    ASSERT_TRUE(
        status_reads(page, "frontend-design is off in Claude Code. Turn it on to use it again."))
        << page.execute("return document.getElementById('settings-installed').innerText;");
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(read_file(disabled / "SKILL.md"), design_skill_text);
    EXPECT_EQ(state_of(folders).at("installed").at(0).at("disabled"), true);
    EXPECT_TRUE(page_says(page, row + ".querySelector('.ui-badge')?.textContent === 'Off'", 5s));
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    picture_of(page, "settings-installed", "settings-installed-off-dark");

    // On again: back in the agent's skills folder.
    const std::string turn_on = button_named("Turn frontend-design on in Claude Code");
    ASSERT_TRUE(page_says(page, turn_on, 5s));
    page.execute(turn_on + ".click();");
    ASSERT_TRUE(status_reads(page, "frontend-design is on again in Claude Code."));
    EXPECT_EQ(read_file(folder / "SKILL.md"), design_skill_text);
    EXPECT_FALSE(std::filesystem::exists(disabled));
    EXPECT_FALSE(state_of(folders).at("installed").at(0).contains("disabled"));

    // Removed after the confirmation: gone from disk and from state.json.
    const std::string remove = button_named("Remove frontend-design from Claude Code");
    ASSERT_TRUE(page_says(page, remove + "?.getAttribute('aria-disabled') === null", 10s));
    page.execute(remove + ".click();");
    const std::string confirm =
        "[...document.querySelectorAll('dialog[open] .ui-dialog-footer button')].find((b) => "
        "b.textContent.trim() === 'Remove')";
    ASSERT_TRUE(page_says(page, confirm, 5s));
    EXPECT_EQ(page.execute("return document.querySelector('dialog[open] .it-path').textContent;"),
              folder.string());
    page.execute(confirm + ".click();");
    ASSERT_TRUE(status_reads(page, "frontend-design was removed from Claude Code."))
        << page.execute("return document.getElementById('settings-installed').innerText;");
    EXPECT_TRUE(page_says(page, "!document.querySelector('dialog[open]') && !" + row, 5s));
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_FALSE(std::filesystem::exists(disabled));
    const json stored = state_of(folders);
    EXPECT_TRUE(stored.at("installed").empty()) << stored.dump(2);
    std::vector<std::string> actions;
    for (const json& entry : stored.at("history"))
        actions.push_back(entry.at("action"));
    EXPECT_EQ(actions, (std::vector<std::string>{"remove", "enable", "disable", "install"}));

    // The timeline, after its refresh, lists the four under Today, newest first.
    ASSERT_NO_FATAL_FAILURE(open_settings_at(page, "activity"));
    page.execute("[...document.querySelectorAll('#settings-activity button')].find((b) => "
                 "b.textContent.trim() === 'Refresh').click();");
    const std::string labels =
        "[...document.querySelectorAll('#settings-activity .tl-action')].map((n) => "
        "n.textContent).join(',')";
    EXPECT_TRUE(page_says(page, labels + " === 'Removed,Turned on,Turned off,Installed'", 15s))
        << page.execute("return document.getElementById('settings-activity').innerText;");
    EXPECT_EQ(page.execute("return [...document.querySelectorAll('#settings-activity "
                           ".tl-day-title')].map((n) => n.textContent).join(',');"),
              "Today");
    EXPECT_EQ(page.execute("return document.querySelector('#settings-activity .st-live')"
                           ".textContent;"),
              "4 events");
    picture_of(page, "settings-activity", "settings-activity-dark");
    picture_of(page, "settings-installed", "settings-installed-empty-dark");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, false));
    picture_of(page, "settings-activity", "settings-activity-light");
    picture_of(page, "settings-installed", "settings-installed-empty-light");
}

} // namespace
} // namespace zuv::testing
