// Find Skill in the real program, signed in against the fake site: opened from the Browse
// screen's head, it asks a fake Claude Code command line (the only agent on PATH) to name the
// needs of a project folder the folder picker's preset gives (placing the site's find skill in
// the project first, as the step's option asks), shows the need the agent named,
// searches the site's find lookup, and installs the one suggestion (a live skill whose item page
// pins it to a revision of its repository) from the fake archive peer; the install queue then
// shows the job done and the skill folder is on disk. Pictures of the project step, the review
// step with its suggestion and the install confirmation, light and dark, go to
// ZUV_SCREENSHOT_DIR.

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "find_skill/fake_agent_cli.hpp"
#include "install_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "skill_archive_peers.hpp"
#include "support/fake_site/areas/find_texts.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/file_text.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr char found_skill_text[] = "# Design from the find lookup";
constexpr char claude_help[] =
    "0:-p --output-format --permission-mode --allowedTools --tools --disallowedTools --continue";
constexpr char agent_answer[] =
    R"(0:{"zuv_find":1,"needs":[{"q":"frontend","type":"skill","why":"A React interface"}]})";

// The one suggestion of the lookup: a site skill that no bundled entry stands for, so its
// install recipe comes from its item page; its setup lines let the card offer the install.
constexpr char suggested_slug[] = "frontend-design";
constexpr char suggested_title[] = "Frontend Design Studio";

// The lookup's answer: the need as sent, with the site's count, and the suggestion fitting it.
std::string lookup_answer() {
    return json{{"needs", json::array({{{"q", "frontend"},
                                        {"type", "skill"},
                                        {"count", 1},
                                        {"partial", false},
                                        {"why", "the site's own reason"}}})},
                {"items", json::array({{{"slug", suggested_slug},
                                        {"type", "skill"},
                                        {"title", suggested_title},
                                        {"description", "Distinctive, production-grade web pages"},
                                        {"repo", "anthropics/skills"},
                                        {"stars", 1200},
                                        {"power", 87},
                                        {"setup", json::array({"Install with the desktop app",
                                                               "Adds the frontend-design folder "
                                                               "to the agent's skills"})},
                                        {"fits", json::array({0})}}})}}
        .dump();
}

// The item page: its GitHub link pins the skill's folder to the revision the archive peer serves
// (the link names the GitHub web peer's host, as the page's links are read against it).
std::string item_page(const std::string& github_host) {
    return std::string("<!doctype html><html><body><h1>") + suggested_title +
           "</h1><a href=\"https://" + github_host + "/anthropics/skills/blob/" + skill_revision +
           "/skills/frontend-design/SKILL.md\">SKILL.md</a></body></html>";
}

void set_theme(WebDriverSession& page, const std::string& theme) {
    const std::string is_theme =
        "document.documentElement.getAttribute('data-theme') === " + js(theme);
    if (page.execute("return " + is_theme + ";") != true) {
        page.execute("document.querySelector('.dk-chrome [data-utility=\"theme\"]').click();");
    }
    ASSERT_TRUE(page_says(page, is_theme, 10s));
}

// Pictures of what the page shows now, in the light theme and the dark one; it ends light.
void pictures_in_both_themes(WebDriverSession& page, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(set_theme(page, "light"));
    settled_picture(page, name + "-light");
    ASSERT_NO_FATAL_FAILURE(set_theme(page, "dark"));
    settled_picture(page, name + "-dark");
    ASSERT_NO_FATAL_FAILURE(set_theme(page, "light"));
}

constexpr const char* find_dialog = "document.querySelector('dialog.fk-dialog[open]')";
constexpr const char* find_confirm_dialog =
    "document.querySelector('dialog.fk-confirm-dialog[open]')";
constexpr const char* sheet = "document.querySelector('dialog.iq-sheet[open]')";

TEST(FindSkillProgram, AnAgentNamesTheNeedsAndASuggestionInstallsIntoTheQueue) {
    SkillArchivePeers peers(found_skill_text);
    FakeSite& site = peers.site();

    ProgramFolders folders;
    std::filesystem::create_directories(folders.home() / ".claude");
    const std::filesystem::path project = folders.root() / "shop-front";
    std::filesystem::create_directories(project);
    write_file(project / "package.json", R"({"name":"shop-front","dependencies":{"react":"18"}})");

    FakeAgentClis clis;
    clis.install("claude", claude_help);
    clis.set_run("claude", agent_answer);

    std::map<std::string, std::string> environment = peers.environment(folders);
    environment["PATH"] = clis.bin().string();
    environment["ZUV_TEST_PICKED_FOLDER"] = project.string();
    const json peer_urls = json::parse(environment.at("ZUV_PEERS_JSON"));
    const std::string github_web = peer_urls.at("githubWeb").get<std::string>();
    const std::string github_host = github_web.substr(
        github_web.find("//") + 2, github_web.rfind(':') - github_web.find("//") - 2);
    site.force(
        std::string("/k/") + suggested_slug,
        {.status = 200, .body = item_page(github_host), .content_type = "text/html; charset=utf-8"},
        every_answer);

    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    ASSERT_TRUE(page_says(page, "document.querySelector('.br-screen')"))
        << page.execute("return document.body.innerText;");

    // The Browse head's button opens the dialog at the project step; the agents are probed and
    // Claude Code, the one ready agent, is chosen with its trust note.
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".br-screen", "Find Skill")));
    ASSERT_TRUE(
        page_says(page, std::string(find_dialog) + "?.querySelector('[data-step=\"project\"]')"));
    ASSERT_TRUE(page_says(page, std::string(find_dialog) +
                                    ".querySelector('.fk-trust')?.dataset.agent "
                                    "=== 'claude'"))
        << text_of(page, find_dialog);
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".fk-dialog", "Choose folder")));
    ASSERT_TRUE(page_says(page, std::string(find_dialog) +
                                    ".querySelector('.fk-folder-text')"
                                    "?.textContent === " +
                                    js(project.string())))
        << text_of(page, find_dialog);
    ASSERT_NO_FATAL_FAILURE(pictures_in_both_themes(page, "find-skill-real-project"));

    // The agent names one need, with its reason, at the review step.
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".fk-dialog", "Ask agent")));
    ASSERT_TRUE(
        page_says(page, std::string(find_dialog) + "?.querySelector('[data-step=\"review\"]')"))
        << text_of(page, find_dialog);
    ASSERT_TRUE(page_says(page, "document.querySelectorAll('.fk-chip').length === 1"))
        << text_of(page, find_dialog);
    EXPECT_NE(text_of(page, "document.querySelector('.fk-chip')").find("frontend"),
              std::string::npos)
        << text_of(page, "document.querySelector('.fk-chip')");
    EXPECT_EQ(text_of(page, "document.querySelector('.fk-chip-why')"), "A React interface");
    // With the find skill option on (as the step offers it), the site's find skill is placed in
    // the project for Claude Code and the agent, run in the project, is asked with its trigger.
    std::vector<std::string> runs;
    for (const std::string& call : clis.calls("claude")) {
        if (!call.ends_with("--help")) {
            runs.push_back(call);
        }
    }
    ASSERT_EQ(runs.size(), 1U) << ::testing::PrintToString(clis.calls("claude"));
    EXPECT_TRUE(runs[0].starts_with(project.string() + " -p ZUV find ")) << runs[0];
    EXPECT_TRUE(read_file(project / ".claude/skills/zuv-find/SKILL.md")
                    .starts_with(fake_site::fake_find_skill_document));

    // The search: the need goes to the find lookup, the suggestion shows under its need.
    site.force("/api/find", {.status = 200, .body = lookup_answer()});
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".fk-dialog", "Search catalog")));
    const std::string card = "document.querySelector('.fk-group .fk-card')";
    ASSERT_TRUE(page_says(page, card)) << text_of(page, find_dialog);
    EXPECT_EQ(text_of(page, "document.querySelector('.fk-group-title')"), "frontend");
    EXPECT_EQ(text_of(page, card + ".querySelector('.fk-card-title')"), suggested_title);
    EXPECT_EQ(text_of(page, card + ".querySelector('.fk-card-repo')"), "anthropics/skills");
    bool searched = false;
    for (const LoggedRequest& request : site.requests()) {
        searched =
            searched || (request.path() == "/api/find" &&
                         request.target.find("needs=frontend%3Askill") != std::string::npos &&
                         request.target.find("agent=claude") != std::string::npos);
    }
    EXPECT_TRUE(searched) << ::testing::PrintToString(site.targets());
    ASSERT_NO_FATAL_FAILURE(pictures_in_both_themes(page, "find-skill-real-review"));

    // Install: the recipe comes from the item page, the confirmation names the repository.
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".fk-card", "Install")));
    ASSERT_TRUE(
        page_says(page, std::string(find_confirm_dialog) + "?.querySelector('.fk-confirm-source')"))
        << text_of(page, "document.querySelector('dialog.fk-confirm-dialog')");
    EXPECT_EQ(
        text_of(page, std::string(find_confirm_dialog) + ".querySelector('.fk-confirm-source')"),
        "anthropics/skills");
    EXPECT_EQ(
        text_of(page, std::string(find_confirm_dialog) + ".querySelector('.fk-confirm-line')"),
        "Adds the frontend-design folder to the agent's skills");
    ASSERT_NO_FATAL_FAILURE(pictures_in_both_themes(page, "find-skill-real-confirm"));
    ASSERT_NO_FATAL_FAILURE(
        click_enabled(page, button_with_text(".fk-confirm-dialog", "Confirm install")));
    ASSERT_TRUE(page_says(page, "!" + std::string(find_confirm_dialog), 10s));

    // The job runs in the install queue and ends done; the folder is on disk.
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.fk-card button')?.textContent.trim() "
                          "=== 'Installed'",
                          60s))
        << text_of(page, card);
    EXPECT_EQ(peers.archive_requests(), 1);
    EXPECT_EQ(read_file(folders.home() / ".claude/skills/frontend-design/SKILL.md"),
              found_skill_text);
    page.execute(std::string(find_dialog) + ".querySelector('.ui-dialog-close').click();");
    ASSERT_TRUE(page_says(page, "!" + std::string(find_dialog), 10s));
    ASSERT_NO_FATAL_FAILURE(
        click(page, "document.querySelector('.dk-chrome [title=\"Install queue\"]')"));
    ASSERT_TRUE(page_says(page, sheet));
    ASSERT_TRUE(page_says(page, done_job, 10s)) << text_of(page, sheet);
    EXPECT_EQ(text_of(page, std::string(done_job) + ".querySelector('.iq-hint')"),
              "Installed to Claude Code. Open a new session to use it.");
    settled_picture(page, "find-skill-real-queue-done-light");
}

} // namespace
} // namespace zuv::testing
