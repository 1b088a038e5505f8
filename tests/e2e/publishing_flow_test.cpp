// The publishing flow in the real program against the fake site: a new written draft whose short
// name and SKILL.md header follow a Turkish name, Enter in the description leading to step 2, a
// text file added from the computer, and after a restart the draft opening at the step of its
// first problem. Pictures go to ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "site_accounts.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr char publishing_flow_enter[] = "\uE007";
constexpr char publishing_flow_stored[] =
    "(JSON.parse(localStorage.getItem('zuv-dev-drafts-v1') ?? '[]')[0] ?? {})";

void publishing_flow_open_portal(WebDriverSession& page) {
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('.dk-account-trigger')"));
    ASSERT_NO_FATAL_FAILURE(click(page,
                                  "[...document.querySelectorAll('[role=\"menuitem\"]')].find("
                                  "(m) => m.textContent.trim() === 'Developer portal')"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.dv-page[data-screen=\"home\"]')", 20s))
        << page.execute("return document.body.innerText;");
}

std::string publishing_flow_at_step(int step) {
    return "document.querySelector('.dv-flow[data-step=\"" + std::to_string(step) + "\"]')";
}

TEST(PublishingFlow, HeaderFollowsATurkishNameAFileIsAddedAndTheDraftReopensAtItsProblem) {
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    const std::filesystem::path notes = folders.root() / "meeting notes.md";
    std::ofstream(notes) << "# Meeting notes\n\n- Keep the decisions.\n";
    {
        WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
        ASSERT_TRUE(page_says(page, "window.__ZUV_SHELL__"));
        ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Ada Lovelace", "ada@example.com"));
        page.refresh();
        ASSERT_TRUE(page_says(page, main_frame_shown, 20s));
        ASSERT_NO_FATAL_FAILURE(publishing_flow_open_portal(page));
        ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('.dv-start')].find((b) "
                                            "=> b.textContent.includes('Write a new skill'))"));
        ASSERT_TRUE(page_says(page, "document.activeElement?.id === 'dv-title'", 20s))
            << page.execute("return document.body.innerText;");

        // The short name and the header follow the name as it is typed.
        page.type_text("Çalışma Günlüğü");
        ASSERT_TRUE(page_says(page,
                              std::string(publishing_flow_stored) +
                                  ".skill?.startsWith('---\\nname: calisma-gunlugu\\n')",
                              20s))
            << page.execute(std::string("return ") + publishing_flow_stored + ".skill;");
        ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('.dv-advanced > summary')"));
        EXPECT_EQ(page.execute("return document.querySelector('#dv-slug').value;"),
                  "calisma-gunlugu");
        page.execute("document.querySelector('#dv-summary').focus();");
        page.type_text("Keeps a short log of the day.");
        ASSERT_TRUE(page_says(page,
                              std::string(publishing_flow_stored) +
                                  ".skill?.includes('description: \"Keeps a short log of the "
                                  "day.\"')",
                              20s))
            << page.execute(std::string("return ") + publishing_flow_stored + ".skill;");
        settled_picture(page, "program-publishing-flow-step1");

        // Enter in the description continues to step 2.
        page.press_keys({publishing_flow_enter});
        ASSERT_TRUE(page_says(page, publishing_flow_at_step(2), 20s))
            << page.execute("return document.body.innerText;");

        // A text file from the computer, named by its cleaned file name.
        ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('#dv-files')"));
        page.choose_file(".dv-files-picker", notes);
        ASSERT_TRUE(page_says(page,
                              "document.querySelector('.dv-file-row input')?.value === "
                              "'meeting-notes.md'",
                              20s))
            << page.execute("return document.querySelector('.dv-files')?.innerText;");
        ASSERT_TRUE(page_says(page,
                              std::string(publishing_flow_stored) +
                                  ".files?.[0]?.content === '# Meeting notes\\n\\n- Keep the "
                                  "decisions.\\n' && document.querySelector('.dv-save')?."
                                  "dataset.state === 'saved'",
                              20s));
        settled_picture(page, "program-publishing-flow-step2-file");
        page.close();
    }
    {
        WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
        ASSERT_TRUE(page_says(page, main_frame_shown, 20s))
            << page.execute("return document.body.innerText;");
        ASSERT_NO_FATAL_FAILURE(publishing_flow_open_portal(page));
        // The untouched example is the first problem, so the draft opens at step 2.
        ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('button[aria-label="
                                            "\"Continue: Çalışma Günlüğü\"]')"));
        ASSERT_TRUE(page_says(page, publishing_flow_at_step(2), 20s))
            << page.execute("return document.body.innerText;");
        EXPECT_EQ(page.execute("return document.querySelector('.dv-file-row input')?.value;"),
                  "meeting-notes.md");
    }
}

} // namespace
} // namespace zuv::testing
