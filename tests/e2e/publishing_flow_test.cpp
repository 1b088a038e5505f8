// The publishing flow in the real program against the fake site: a new written draft whose short
// name and SKILL.md header follow a Turkish name, Enter in the description leading to step 2, a
// text file added from the computer through the desktop's file chooser, and after a restart the
// draft opening at the step of its first problem with the file in it.
//
// A view under the driver's control never shows a file chooser (the driver answers for it), so
// the file is added in a start of the program without the driver, with the X server's pointer
// and keys: the driven start before it goes the same way by hand and notes what the screen shows
// where each input goes, each input of the start without the driver waits until the screen shows
// that, the page's web storage on disk says when the file is kept, and a driven start after it
// checks the draft. Pictures of both steps in both themes, and of the chooser, go to
// ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "hand_clicks.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "screen_picture.hpp"
#include "site_accounts.hpp"
#include "support/child_process.hpp"
#include "support/webdriver.hpp"
#include "support/x_window.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr char publishing_flow_enter[] = "\uE007";
constexpr char publishing_flow_stored[] =
    "(JSON.parse(localStorage.getItem('zuv-dev-drafts-v1') ?? '[]')[0] ?? {})";

constexpr const char* publishing_flow_account_trigger =
    "document.querySelector('.dk-account-trigger')";
constexpr const char* publishing_flow_portal_entry =
    "[...document.querySelectorAll('[role=\"menuitem\"]')].find((m) => m.textContent.trim() === "
    "'Developer portal')";
constexpr const char* publishing_flow_continue =
    "document.querySelector('button[aria-label=\"Continue: Çalışma Günlüğü\"]')";
constexpr const char* publishing_flow_files_summary = "document.querySelector('#dv-files')";
constexpr const char* publishing_flow_add_from_computer =
    "[...document.querySelectorAll('.dv-files-actions button')].find((b) => "
    "b.textContent.trim() === 'Add from computer')";

void publishing_flow_open_portal(WebDriverSession& page) {
    ASSERT_NO_FATAL_FAILURE(click(page, publishing_flow_account_trigger));
    ASSERT_NO_FATAL_FAILURE(click(page, publishing_flow_portal_entry));
    ASSERT_TRUE(page_says(page, "document.querySelector('.dv-page[data-screen=\"home\"]')", 20s))
        << page.execute("return document.body.innerText;");
}

std::string publishing_flow_at_step(int step) {
    return "document.querySelector('.dv-flow[data-step=\"" + std::to_string(step) + "\"]')";
}

class PublishingFlow : public HandDrivenProgram {};

TEST_F(PublishingFlow, HeaderFollowsATurkishNameAFileIsAddedByHandAndTheDraftReopensAtItsProblem) {
    const std::filesystem::path notes = folders.home() / "meeting notes.md";
    std::ofstream(notes) << "# Meeting notes\n\n- Keep the decisions.\n";
    NotedHandWay to_chooser;
    {
        WebDriverSession page(built_program("zuv-skills"), environment(), folders.root());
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
        ASSERT_NO_FATAL_FAILURE(
            settled_pictures_in_both_themes(page, "program-publishing-flow-step1"));

        // Enter in the description continues to step 2.
        page.execute("document.querySelector('#dv-summary').focus();");
        page.press_keys({publishing_flow_enter});
        ASSERT_TRUE(page_says(page, publishing_flow_at_step(2), 20s))
            << page.execute("return document.body.innerText;");
        ASSERT_TRUE(
            page_says(page, "document.querySelector('.dv-save')?.dataset.state === 'saved'", 20s));

        // The way to the chooser by hand, as a new start shows it: the account menu and its
        // portal entry, the draft's Continue and the files section. The button for the
        // computer's files can sit below the window's edge; from the clicked section's summary
        // the hand reaches it with Tab, which scrolls it into view, and presses it with Return.
        ASSERT_NO_FATAL_FAILURE(refresh_without_companion(page));
        HandWay way(page, display);
        ASSERT_NO_FATAL_FAILURE(way.start());
        ASSERT_NO_FATAL_FAILURE(way.click("account menu", publishing_flow_account_trigger));
        ASSERT_NO_FATAL_FAILURE(way.click("portal entry", publishing_flow_portal_entry));
        ASSERT_NO_FATAL_FAILURE(way.click("draft", publishing_flow_continue));
        ASSERT_TRUE(page_says(page, publishing_flow_at_step(2), 20s))
            << page.execute("return document.body.innerText;");
        ASSERT_NO_FATAL_FAILURE(way.click("files section", publishing_flow_files_summary));
        ASSERT_TRUE(page_says(page,
                              "document.querySelector('.dv-files')?.open && "
                              "document.activeElement === " +
                                  std::string(publishing_flow_files_summary),
                              10s))
            << page.execute("return document.activeElement?.outerHTML;");
        ASSERT_NO_FATAL_FAILURE(way.keys("Tab", {"Tab"}, "document.querySelector('.dv-files')"));
        ASSERT_TRUE(page_says(
            page, "document.activeElement === " + std::string(publishing_flow_add_from_computer),
            10s))
            << page.execute("return document.activeElement?.outerHTML;");
        ASSERT_NO_FATAL_FAILURE(way.aim_keys("Return", {"Return"}));
        to_chooser = way.noted();
        page.close();
    }
    {
        // The same way without the driver, and the file picked in GTK's chooser by its path.
        HandStart hand;
        ASSERT_NO_FATAL_FAILURE(choose_by_hand(to_chooser, notes.string(),
                                               "program-publishing-flow-file-chooser", hand));
        // The file is kept once the page's web storage on disk holds its text.
        ASSERT_TRUE(
            eventually([&] { return hand_storage_holds(folders, "Keep the decisions."); }, 30s))
            << hand.program->standard_error();
        screen_picture(display, to_chooser.geometry, "program-publishing-flow-file-added-by-hand");
        ASSERT_NO_FATAL_FAILURE(close_hand_start(hand));
    }

    WebDriverSession page(built_program("zuv-skills"), environment(), folders.root());
    ASSERT_TRUE(page_says(page, main_frame_shown, 20s))
        << page.execute("return document.body.innerText;");
    ASSERT_NO_FATAL_FAILURE(publishing_flow_open_portal(page));
    // The untouched example is the first problem, so the draft opens at step 2, with the file
    // named by its cleaned file name and holding what the file on the computer holds.
    ASSERT_NO_FATAL_FAILURE(click(page, publishing_flow_continue));
    ASSERT_TRUE(page_says(page, publishing_flow_at_step(2), 20s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(page.execute("return document.querySelector('.dv-file-row input')?.value;"),
              "meeting-notes.md");
    const json files = page.execute(std::string("return ") + publishing_flow_stored + ".files;");
    ASSERT_TRUE(files.is_array() && files.size() == 1U) << files.dump();
    EXPECT_EQ(files.at(0).at("path"), "meeting-notes.md");
    EXPECT_EQ(files.at(0).at("content"), "# Meeting notes\n\n- Keep the decisions.\n");
    ASSERT_NO_FATAL_FAILURE(
        settled_pictures_in_both_themes(page, "program-publishing-flow-step2-file"));
}

} // namespace
} // namespace zuv::testing
