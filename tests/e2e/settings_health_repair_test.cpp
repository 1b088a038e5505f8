// The agents' health in Settings of the real program, signed in against the fake site: a skill
// installed from a fake archive peer whose folder was then deleted shows as Missing in the health
// panel of the reports section, and its Repair button puts the folder back on disk and says so.
// Pictures of the two sections before and after the repair, in both themes, go to
// ZUV_SCREENSHOT_DIR.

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

constexpr char repair_label[] = "Repair frontend-design in Claude Code";

// The element of the health panel's issue line for the install, as a script expression.
std::string issue_of(const std::string& record_id) {
    return "document.querySelector('#settings-reports .ag-issue[data-record=' + " +
           js(js(record_id)) + " + ']')";
}

constexpr const char* reports_flash =
    "document.querySelector('#settings-reports .ag-banner[data-tone=\"success\"]')";
// True once the tray's scroll has brought the agents section into the upper half of the window
// and it stayed put from one frame to the next.
bool agents_section_in_view(WebDriverSession& page) {
    return page.execute_async("const done = arguments[arguments.length - 1];"
                              "const top = () => document.getElementById('settings-agents')"
                              "  .getBoundingClientRect().top;"
                              "const before = top();"
                              "requestAnimationFrame(() => requestAnimationFrame(() => {"
                              "  const after = top();"
                              "  done(after === before && after >= 0 && after < innerHeight / 2);"
                              "}));") == true;
}

TEST(SettingsHealth, RepairPutsAMissingSkillFolderBackAndSaysSo) {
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
    ASSERT_EQ(read_file(folder / "SKILL.md"), design_skill_text);
    std::filesystem::remove_all(folder);

    // Settings from the account menu, then its Agents view from the tray.
    ASSERT_NO_FATAL_FAILURE(open_settings_at(page, "agents"));
    ASSERT_TRUE(eventually([&] { return agents_section_in_view(page); }, 10s))
        << page.execute("return document.getElementById('settings-agents')"
                        ".getBoundingClientRect().top;");

    const std::string issue = issue_of(record_id);
    ASSERT_TRUE(page_says(page, issue))
        << page.execute("return document.getElementById('settings-reports')?.innerText;");
    EXPECT_EQ(page.execute("return " + issue + ".querySelector('.ag-issue-name').textContent;"),
              "frontend-design");
    EXPECT_TRUE(page_says(page, issue + ".innerText.includes('Missing')", 5s))
        << page.execute("return " + issue + ".innerText;");
    const std::string repair = button_named(repair_label);
    ASSERT_TRUE(page_says(page, repair + "?.disabled === false", 5s))
        << page.execute("return " + issue + ".innerHTML;");
    EXPECT_TRUE(
        page_says(page, "document.querySelector('#settings-agents [data-agent=\"claude\"]')", 5s))
        << page.execute("return document.getElementById('settings-agents').innerText;");
    settled_picture(page, "settings-health-missing-light");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, "settings-health-missing-dark");

    page.execute(repair + ".click();");
    EXPECT_TRUE(
        eventually([&] { return read_file(folder / "SKILL.md") == design_skill_text; }, 30s))
        << "no skill folder at " << folder;
    ASSERT_TRUE(page_says(page, reports_flash))
        << page.execute("return document.getElementById('settings-reports').innerText;");
    const std::string flash =
        page.execute("return " + std::string(reports_flash) + ".textContent;").get<std::string>();
    EXPECT_TRUE(flash == "frontend-design repaired." ||
                flash == "frontend-design repaired. Source not verified with GitHub.")
        << flash;
    EXPECT_TRUE(page_says(page, "!" + issue, 10s))
        << page.execute("return document.getElementById('settings-reports').innerText;");
    EXPECT_TRUE(page_says(page,
                          "document.querySelector('#settings-reports [data-health-total]')"
                          "?.textContent.trim() === 'All good'",
                          10s))
        << page.execute("return document.getElementById('settings-reports').innerText;");
    // The install and the repair each downloaded the pinned revision.
    EXPECT_EQ(peers.archive_requests(), 2);
    settled_picture(page, "settings-health-repaired-dark");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, false));
    settled_picture(page, "settings-health-repaired-light");
}

} // namespace
} // namespace zuv::testing
