// The dashboard of the real program, signed in against the fake site, over a state.json written
// before the start: an official pick and an embedded catalogue skill among the favourites, a skill
// installed in Claude Code and its install in the history. The dashboard names the items, the
// agent and the change as the rest of the interface does, in English and in Turkish, and never
// shows their ids. A topic and a comment posted before the dashboard opens are listed in its
// own topics and comments, and the comment leads to its topic on the community screen. Pictures
// in both themes go to ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/file_text.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr const char* creator_id = "skill:anthropics/skills:skills/skill-creator/SKILL.md";
constexpr const char* design_id = "skill:anthropics/skills:skills/frontend-design/SKILL.md";

// The store of a machine where frontend-design was installed into Claude Code.
json seeded_store(const std::filesystem::path& skill_folder) {
    const std::string at = "2026-01-02T10:00:00Z";
    return {{"installed", json::array({{{"id", "rec-design"},
                                        {"itemId", design_id},
                                        {"agentId", "claude"},
                                        {"name", "frontend-design"},
                                        {"type", "skill"},
                                        {"at", at},
                                        {"path", skill_folder.string()}}})},
            {"history", json::array({{{"id", "act-design"},
                                      {"name", "frontend-design"},
                                      {"agentId", "claude"},
                                      {"action", "install"},
                                      {"at", at}}})},
            {"favorites", json::array({"zuv-pick:gsap", creator_id})}};
}

constexpr const char* dashboard_topic_title = "Keeping two agents apart";
constexpr const char* dashboard_comment_text = "Separate folders worked for me.";

// The favourites, shown in the first section of the account's tab row.
constexpr const char* favorites_panel = "#account-section-panel-favorites";

// The texts of a dashboard panel's entries (a panel by its label, or a selector starting with
// "#"): each entry's name, " | " and its line beside it.
std::string panel_entries(const std::string& panel) {
    const std::string selector =
        panel.starts_with("#") ? panel : ".ac-dashboard [aria-label=" + js(panel) + "]";
    return "[...(document.querySelector(" + js(selector) +
           ")?.querySelectorAll('.ac-list li') ?? [])].map((row) => "
           "(row.querySelector('.ac-list-open')?.textContent ?? '') + ' | ' + "
           "(row.querySelector('.ac-list-meta')?.textContent ?? "
           "row.querySelector('button:not(.ac-list-open)')?.getAttribute('aria-label') ?? ''))"
           ".join('; ')";
}

bool panel_reads(WebDriverSession& page, const std::string& panel, const std::string& text) {
    return page_says(page, panel_entries(panel) + " === " + js(text));
}

std::string panel_text(WebDriverSession& page, const std::string& panel) {
    return page.execute("return " + panel_entries(panel) + ";").dump();
}

// The account tab `name`, clicked, once its section shows `shown` (a script condition).
void show_account_section(WebDriverSession& page, const std::string& name,
                          const std::string& shown) {
    ASSERT_NO_FATAL_FAILURE(
        click(page, "[...document.querySelectorAll('[role=tab]')].find((tab) => "
                    "tab.textContent.startsWith(" +
                        js(name) + "))"));
    ASSERT_TRUE(page_says(page, shown)) << page.execute("return document.body.innerText;");
}

std::string own_rows_text(const std::string& part) {
    return "[...document.querySelectorAll('[role=tabpanel] .ol-row " + part +
           "')].map((node) => node.textContent).join('; ')";
}

TEST(AccountDashboard, NamesTheItemsAndListsTheOwnTopicsAndCommentsInBothLanguages) {
    FakeSite site;
    ProgramFolders folders;
    const std::filesystem::path skill_folder = folders.home() / ".claude/skills/frontend-design";
    std::filesystem::create_directories(skill_folder);
    write_file(skill_folder / "SKILL.md", "---\nname: frontend-design\n---\n");
    std::filesystem::create_directories(folders.data_dir());
    write_file(folders.data_dir() / "state.json", seeded_store(skill_folder).dump(2));
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    const json created = invoke_in_page(page, "site_topic_create",
                                        {{"topic",
                                          {{"channel", "yardim"},
                                           {"title", dashboard_topic_title},
                                           {"body", "Both write to one skills folder."},
                                           {"skill", nullptr}}}});
    ASSERT_EQ(created.at("ok"), true) << created.dump();
    const std::string topic_id = created.at("value").at("id").get<std::string>();
    const json commented = invoke_in_page(page, "site_comment_create",
                                          {{"comment",
                                            {{"target", "konu:" + topic_id},
                                             {"text", dashboard_comment_text},
                                             {"kind", "Yorum"},
                                             {"parent", nullptr}}}});
    ASSERT_EQ(commented.at("ok"), true) << commented.dump();

    page.execute("document.querySelector('.dk-account-trigger').click();");
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=menuitem]')].find("
                                        "(item) => item.textContent.trim() === 'Dashboard')"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.ac-dashboard')"));

    EXPECT_TRUE(panel_reads(page, favorites_panel,
                            "gsap | Remove gsap from favorites; skill-creator | Remove "
                            "skill-creator from favorites"))
        << panel_text(page, favorites_panel);
    EXPECT_TRUE(panel_reads(page, "Latest installs", "frontend-design | Claude Code"))
        << panel_text(page, "Latest installs");
    EXPECT_TRUE(panel_reads(page, "History", "frontend-design | Installed · Claude Code"))
        << panel_text(page, "History");
    settled_picture(page, "program-dashboard-light");

    page.execute("document.querySelector('.dk-chrome [data-utility=\"language\"]').click();");
    ASSERT_TRUE(page_says(page, "document.documentElement.lang === 'tr'"));
    EXPECT_TRUE(panel_reads(page, "Geçmiş", "frontend-design | Kuruldu · Claude Code"))
        << panel_text(page, "Geçmiş");
    EXPECT_TRUE(panel_reads(page, favorites_panel,
                            "gsap | gsap favorilerden çıkar; skill-creator | skill-creator "
                            "favorilerden çıkar"))
        << panel_text(page, favorites_panel);
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, "program-dashboard-tr-dark");

    // The own topics and comments, from the site, in English again.
    page.execute("document.querySelector('.dk-chrome [data-utility=\"language\"]').click();");
    ASSERT_TRUE(page_says(page, "document.documentElement.lang === 'en'"));
    ASSERT_TRUE(page_says(page, "[...document.querySelectorAll('[role=tab]')].map((tab) => "
                                "tab.textContent).join('|') === 'Favourite skills|Topics I "
                                "opened, 1|My comments, 1'"))
        << page.execute("return document.querySelector('[role=tablist]')?.innerText;");
    ASSERT_NO_FATAL_FAILURE(show_account_section(
        page, "Topics I opened", own_rows_text(".ol-title") + " === " + js(dashboard_topic_title)));
    EXPECT_EQ(page.execute("return " + own_rows_text(".ol-meta") + ";"),
              "Help · 1 reply · 0 votes");
    settled_picture(page, "program-own-topics-dark");
    ASSERT_NO_FATAL_FAILURE(show_account_section(
        page, "My comments", own_rows_text(".ol-excerpt") + " === " + js(dashboard_comment_text)));
    EXPECT_EQ(page.execute("return " + own_rows_text(".ol-meta") + ";"),
              std::string("Comment · in ") + dashboard_topic_title + " · 0 votes");
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('[role=tabpanel] .ol-excerpt')"));
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, false));
    settled_picture(page, "program-own-comments-light");
    ASSERT_NO_FATAL_FAILURE(
        click(page, button_with_text("[role=tabpanel] .ol-open", "Open topic")));
    ASSERT_TRUE(page_says(
        page,
        "document.querySelector('.dc-thread[data-thread=' + " + js("\"" + topic_id + "\"") +
            " + ']')?.querySelector('.dc-replies .dc-text')?.textContent "
            "=== " +
            js(dashboard_comment_text) + " && !document.querySelector('.ac-dashboard')",
        20s))
        << page.execute("return document.body.innerText;");
}

} // namespace
} // namespace zuv::testing
