// An install from a Browse card in the real program, signed in against the fake site, with no
// preferred agent yet and Claude Code the one agent of the home: the card's install asks where
// to install, the choice is stored as the preferred agent, and the install runs while the fake
// archive peer holds the download back (the island and the sheet show the download stage); once
// the archive comes the island says it is installed, the sheet shows it under "Completed", the
// card says "Installed" and the skill folder is on disk. Pictures of the dialog and the island in
// both themes go to ZUV_SCREENSHOT_DIR.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "install_page.hpp"
#include "program_fixture.hpp"
#include "skill_archive_peers.hpp"
#include "support/file_text.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

std::string stored_target(const ProgramFolders& folders) {
    std::ifstream file(folders.data_dir() / "state.json");
    if (!file) {
        return "";
    }
    const json state = json::parse(file, nullptr, false);
    return state.is_object() ? state.value("/preferences/target"_json_pointer, std::string()) : "";
}

const std::string browse_card =
    std::string("document.querySelector('.br-screen .cc-card[data-item=") + js(skill_item_id) +
    "]')";
const std::string browse_card_install = browse_card + "?.querySelector('.cc-install')";
constexpr const char* agent_dialog = "document.querySelector('dialog.pa-dialog[open]')";

void toggle_theme(WebDriverSession& page, const std::string& to) {
    ASSERT_NO_FATAL_FAILURE(
        click_enabled(page, "document.querySelector('.dk-chrome [data-utility=\"theme\"]')"));
    ASSERT_TRUE(
        page_says(page, "document.documentElement.getAttribute('data-theme') === " + js(to), 10s));
}

TEST(BrowseInstall, ACardInstallAsksForTheAgentThenRunsWithItsStagesAndLandsOnDisk) {
    SkillArchivePeers peers(design_skill_text, /*hold_archive=*/true);
    ProgramFolders folders;
    std::filesystem::create_directories(folders.home() / ".claude");
    WebDriverSession page(built_program("zuv-skills"), peers.environment(folders), folders.root());
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, peers.site()));

    // The embedded catalogue's anthropics skills, through the publisher filter; no preferred
    // agent yet, so the destination reads "Choose when installing".
    ASSERT_TRUE(page_says(page, "document.querySelector('.br-screen')"))
        << page.execute("return document.body.innerText;");
    ASSERT_NO_FATAL_FAILURE(
        click(page, "document.querySelector('.br-facet-button[data-facet=\"author\"]')"));
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('.br-facet-option')].find("
                                        "(o) => o.querySelector('.br-facet-option-label')"
                                        "?.textContent === 'anthropics')"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.br-status')?.textContent === 'Offline "
                                "catalog for this filter'"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.br-results-wrap:not([aria-busy])')"));
    ASSERT_TRUE(page_says(page, browse_card_install, 15s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(text_of(page, browse_card_install), "Install");
    EXPECT_EQ(stored_target(folders), "");
    EXPECT_TRUE(page_says(page, "document.querySelector('.br-screen [aria-label=\"Install to: "
                                "Choose when installing\"]')"));

    // The card's install asks where to install: Claude Code, the one detected agent.
    ASSERT_NO_FATAL_FAILURE(click(page, browse_card_install));
    ASSERT_TRUE(page_says(page, agent_dialog, 10s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(text_of(page, std::string(agent_dialog) + ".querySelector('.ui-dialog-title')"),
              "Install frontend-design to…");
    EXPECT_EQ(
        page.execute("return document.querySelectorAll('dialog.pa-dialog .pa-choice').length;")
            .get<int>(),
        1);
    EXPECT_EQ(text_of(page, std::string(agent_dialog) + ".querySelector('.pa-name')"),
              "Claude Code");
    EXPECT_EQ(text_of(page, std::string(agent_dialog) + ".querySelector('.pa-folder')"),
              (folders.home() / ".claude/skills").string());
    page.execute(std::string(agent_dialog) +
                 ".querySelector('.pa-choice input[type=\"radio\"]').click();");
    ASSERT_TRUE(
        page_says(page, button_with_text("dialog.pa-dialog", "Install to Claude Code"), 10s))
        << text_of(page, agent_dialog);
    settled_picture(page, "browse-install-pick-agent-light");
    ASSERT_NO_FATAL_FAILURE(toggle_theme(page, "dark"));
    ASSERT_TRUE(page_says(page, agent_dialog));
    settled_picture(page, "browse-install-pick-agent-dark");

    // The pick is stored as the preferred agent, the dialog closes and the install runs; while
    // the archive is held back the island and the sheet stand at the download stage. (A theme
    // change now would wait for the install: it is a preference save, and the install holds
    // the workspace for its whole run.)
    ASSERT_NO_FATAL_FAILURE(
        click(page, button_with_text("dialog.pa-dialog", "Install to Claude Code")));
    ASSERT_TRUE(page_says(page, std::string("!") + agent_dialog, 10s))
        << text_of(page, agent_dialog);
    EXPECT_TRUE(eventually([&] { return stored_target(folders) == "claude"; }, 10s))
        << stored_target(folders);
    ASSERT_TRUE(page_says(page,
                          std::string(install_island) + "?.dataset.state === 'installing' && " +
                              install_island +
                              ".querySelector('.ii-line')?.textContent === 'Claude Code · "
                              "Downloading'",
                          30s))
        << text_of(page, install_island);
    EXPECT_EQ(text_of(page, std::string(install_island) + ".querySelector('.ii-title')"),
              "Installing frontend-design");
    settled_picture(page, "browse-install-island-running-dark");
    ASSERT_NO_FATAL_FAILURE(
        click(page, "document.querySelector('.dk-chrome [title=\"Install queue\"]')"));
    ASSERT_TRUE(page_says(page, queue_sheet));
    ASSERT_NO_FATAL_FAILURE(expect_running_download(page, "frontend-design"));
    settled_picture(page, "browse-install-queue-running-dark");
    page.execute("document.querySelector('dialog.iq-sheet .ui-dialog-close').click();");
    ASSERT_TRUE(page_says(page, std::string("!") + queue_sheet, 10s));

    // The archive comes: the island says it is installed, the folder is on disk, the sheet
    // shows the job under "Completed" and the card says "Installed".
    watch_island(page);
    peers.release_archive();
    ASSERT_TRUE(
        page_says(page, "window.__islandShown.includes('success|Installed in Claude Code')", 30s))
        << page.execute("return window.__islandShown;").dump();
    settled_picture(page, "browse-install-island-success-dark");
    ASSERT_NO_FATAL_FAILURE(toggle_theme(page, "light"));
    EXPECT_EQ(read_file(folders.home() / ".claude/skills/frontend-design/SKILL.md"),
              design_skill_text);
    EXPECT_EQ(peers.archive_requests(), 1);
    ASSERT_TRUE(page_says(page, browse_card_install + "?.textContent.trim() === 'Installed'", 15s))
        << text_of(page, browse_card_install);
    ASSERT_NO_FATAL_FAILURE(expect_completed_in_sheet(page));
    settled_picture(page, "browse-install-queue-completed-light");
}

} // namespace
} // namespace zuv::testing
