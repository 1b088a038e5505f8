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
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

// The folder line of the destination option whose name is `agent`.
std::string destination_folder(const std::string& agent) {
    return "[...document.querySelectorAll('.fr-page [role=\"radio\"]')].find((o) => "
           "o.querySelector('strong')?.textContent === " +
           js(agent) + ")?.querySelector('.fr-option-detail > span')";
}

TEST(FirstRunSetup, TheDestinationStepNamesTheAgentsSkillsFolder) {
    FakeSite site;
    ProgramFolders folders;
    std::filesystem::create_directories(folders.home() / ".claude");
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));

    ASSERT_NO_FATAL_FAILURE(open_settings(page));
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text("", "Run setup")));
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".fr-page", "Continue")));
    ASSERT_TRUE(page_says(page, "document.getElementById('welcome-title')?.textContent === "
                                "'Default destination'"))
        << page.execute("return document.querySelector('.fr-page')?.innerText ?? null;");

    const std::string folder = destination_folder("Claude Code");
    const std::string skills = (folders.home() / ".claude/skills").string();
    ASSERT_TRUE(page_says(page, folder)) << page.execute("return document.body.innerText;");
    settled_picture(page, "program-setup-destination-light");
    EXPECT_EQ(text_of(page, folder), skills);
    EXPECT_EQ(page.execute("return " + folder + ".getAttribute('title');"), skills);
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, "program-setup-destination-dark");
}

} // namespace
} // namespace zuv::testing
