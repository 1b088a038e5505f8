// The setup guide of the real program, signed in against the fake site, on a machine where Claude
// Code is found: its destination step names the agent's skills folder under the home folder, as
// its text and its hover title. Pictures of the step in both themes go to ZUV_SCREENSHOT_DIR.

#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/file_text.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

// The folder line of the destination option whose name is `agent`.
std::string destination_folder(const std::string& agent) {
    return "[...document.querySelectorAll('.fr-page [role=\"radio\"]')].find((o) => "
           "o.querySelector('strong')?.textContent === " +
           js(agent) + ")?.querySelector('.fr-option-detail > span')";
}

// Signs up, opens Settings and runs the setup guide up to its "Default destination" step.
void open_setup_at_destination(WebDriverSession& page, FakeSite& site) {
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    ASSERT_NO_FATAL_FAILURE(open_settings(page));
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text("", "Run setup")));
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".fr-page", "Continue")));
    ASSERT_TRUE(page_says(page, "document.getElementById('welcome-title')?.textContent === "
                                "'Default destination'"))
        << page.execute("return document.querySelector('.fr-page')?.innerText ?? null;");
}

TEST(FirstRunSetup, TheDestinationStepNamesTheAgentsSkillsFolder) {
    FakeSite site;
    ProgramFolders folders;
    std::filesystem::create_directories(folders.home() / ".claude");
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_NO_FATAL_FAILURE(open_setup_at_destination(page, site));

    const std::string folder = destination_folder("Claude Code");
    const std::string skills = (folders.home() / ".claude/skills").string();
    ASSERT_TRUE(page_says(page, folder)) << page.execute("return document.body.innerText;");
    settled_picture(page, "program-setup-destination-light");
    EXPECT_EQ(text_of(page, folder), skills);
    EXPECT_EQ(page.execute("return " + folder + ".getAttribute('title');"), skills);
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, "program-setup-destination-dark");
}

// The reports step: "Turn on task reports" places the report skill where the detected agents
// read it, as the agent will find it (its SKILL.md names the inbox of this home).
TEST(FirstRunSetup, TurningOnTaskReportsPlacesTheReportSkillForTheDetectedAgents) {
    FakeSite site;
    ProgramFolders folders;
    std::filesystem::create_directories(folders.home() / ".claude");
    std::filesystem::create_directories(folders.home() / ".codex");
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_NO_FATAL_FAILURE(open_setup_at_destination(page, site));
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".fr-page", "Continue")));
    ASSERT_TRUE(page_says(page, "document.getElementById('welcome-title')?.textContent === "
                                "'Task reports'"))
        << page.execute("return document.querySelector('.fr-page')?.innerText ?? null;");

    const std::string turn_on = "[...document.querySelectorAll('.fr-page [role=\"radio\"]')].find("
                                "(o) => o.querySelector('strong')?.textContent === "
                                "'Turn on task reports')";
    ASSERT_NO_FATAL_FAILURE(click(page, turn_on));
    ASSERT_TRUE(page_says(page, turn_on + "?.getAttribute('aria-checked') === 'true'"))
        << page.execute("return document.querySelector('.fr-page')?.innerText ?? null;");

    const std::filesystem::path claude_copy =
        folders.home() / ".claude" / "skills" / "zuv-report" / "SKILL.md";
    const std::filesystem::path shared_copy =
        folders.home() / ".agents" / "skills" / "zuv-report" / "SKILL.md";
    for (const auto& copy : {claude_copy, shared_copy}) {
        ASSERT_TRUE(std::filesystem::exists(copy)) << copy;
        const std::string text = read_file(copy);
        EXPECT_TRUE(text.starts_with("---\nname: zuv-report\n")) << copy;
        EXPECT_NE(text.find("`" + (folders.home() / ".zuv/reports/inbox").string() +
                            "/<agent id>-YYYYMMDD.jsonl`"),
                  std::string::npos)
            << copy;
    }
    settled_picture(page, "program-setup-task-reports-light");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, "program-setup-task-reports-dark");
}

} // namespace
} // namespace zuv::testing
