// The install queue of the real program, signed in against the fake site: a starter skill chosen
// in the setup guide lands in the queue sheet, its install runs from the sheet while the fake
// archive peer holds the download back (the sheet and the island show the download stage), and
// once the archive comes the sheet shows it under "Completed", the island says so and the skill
// folder is on disk. Pictures of the sheet and the island go to ZUV_SCREENSHOT_DIR.

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "install_page.hpp"
#include "installer/archive/zip_builder.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "skill_archive_peers.hpp"
#include "support/fake_server.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/file_text.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The first starter the setup guide offers: an embedded catalogue entry with a GitHub recipe.
constexpr char skill_name[] = "frontend-design";

TEST(InstallQueue, AStarterSkillInstallsFromTheSheetWithItsStagesAndLandsOnDisk) {
    const std::string top = std::string("skills-") + skill_revision + "/";
    const std::string archive =
        installer::test::ZipBuilder()
            .file(top + "skills/frontend-design/SKILL.md", design_skill_text)
            .bytes();
    // The archive's answer waits until the test has looked at the running install.
    FakeServer archives([&](httplib::Server& server, Gate& gate) {
        server.Get(std::string("/anthropics/skills/zip/") + skill_revision,
                   [&](const httplib::Request&, httplib::Response& response) {
                       gate.wait(90s);
                       response.set_content(archive, "application/zip");
                   });
    });
    FakeServer elsewhere([](httplib::Server&) {});
    FakeSite site;

    ProgramFolders folders;
    std::filesystem::create_directories(folders.home() / ".claude");
    std::map<std::string, std::string> environment = folders.environment();
    environment["ZUV_PEERS_JSON"] =
        install_peers_json(site.origin(), archives.origin(), elsewhere.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));

    // The setup guide from Settings: Claude Code is the one agent, the first starter is chosen.
    ASSERT_NO_FATAL_FAILURE(open_settings(page));
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text("", "Run setup")));
    ASSERT_TRUE(page_says(page, "document.querySelector('.fr-page')"));
    for (int step = 1; step < 4; ++step) {
        ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".fr-page", "Continue") +
                                                "?.disabled === false && " +
                                                button_with_text(".fr-page", "Continue")));
    }
    const std::string starter = "[...document.querySelectorAll('.fr-starter')].find((b) => "
                                "b.querySelector('strong')?.textContent === " +
                                js(skill_name) + ")";
    ASSERT_NO_FATAL_FAILURE(click(page, starter));
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".fr-page", "Queue 1 skill")));

    // The sheet holds the cart: one install to the one agent.
    ASSERT_TRUE(page_says(page, queue_sheet)) << page.execute("return document.body.innerText;");
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.iq-readiness')?.textContent === '1 install · "
                          "1 agent'",
                          10s))
        << text_of(page, "document.querySelector('.iq-readiness')");
    EXPECT_EQ(text_of(page, "document.querySelector('.iq-row .iq-name')"), skill_name);
    settled_picture(page, "install-queue-real-cart-light");
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".iq-submit", "Install 1 tool")));

    // While the archive is held back, the running job stands at the download step.
    ASSERT_NO_FATAL_FAILURE(expect_running_download(page, skill_name));
    settled_picture(page, "install-queue-real-running-light");
    page.execute("document.querySelector('dialog.iq-sheet .ui-dialog-close').click();");
    ASSERT_TRUE(page_says(page, "!" + std::string(queue_sheet), 10s));
    ASSERT_TRUE(
        page_says(page, std::string(install_island) + "?.dataset.state === 'installing'", 10s));
    EXPECT_EQ(text_of(page, std::string(install_island) + ".querySelector('.ii-line')"),
              "Claude Code · Downloading");
    settled_picture(page, "install-island-real-running-light");

    // The archive comes: the job completes, the island says so (for 2.5 s, so the page keeps
    // what it showed), the folder is on disk.
    watch_island(page);
    archives.gate().open();
    ASSERT_TRUE(
        page_says(page, "window.__islandShown.includes('success|Installed in Claude Code')", 30s))
        << page.execute("return window.__islandShown;").dump();
    settled_picture(page, "install-island-real-success-light");
    EXPECT_EQ(read_file(folders.home() / ".claude/skills/frontend-design/SKILL.md"),
              design_skill_text);
    ASSERT_NO_FATAL_FAILURE(expect_completed_in_sheet(page));
    settled_picture(page, "install-queue-real-completed-light");
    page.execute("document.querySelector('dialog.iq-sheet .ui-dialog-close').click();");
    ASSERT_TRUE(page_says(page, "!" + std::string(queue_sheet), 10s));
    page.execute("document.querySelector('.dk-chrome [data-utility=\"theme\"]').click();");
    ASSERT_TRUE(
        page_says(page, "document.documentElement.getAttribute('data-theme') === 'dark'", 10s));
    ASSERT_NO_FATAL_FAILURE(
        click(page, "document.querySelector('.dk-chrome [title=\"Install queue\"]')"));
    ASSERT_TRUE(page_says(page, done_job, 10s));
    settled_picture(page, "install-queue-real-completed-dark");
}

} // namespace
} // namespace zuv::testing
