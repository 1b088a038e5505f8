// The dashboard of the real program, signed in against the fake site, over a state.json written
// before the start: an official pick and an embedded catalogue skill among the favourites, a skill
// installed in Claude Code and its install in the history. The dashboard names the items, the
// agent and the change as the rest of the interface does, in English and in Turkish, and never
// shows their ids. Pictures in both themes go to ZUV_SCREENSHOT_DIR when it is set.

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

// The texts of a dashboard panel's entries: each entry's name, " | " and its line beside it.
std::string panel_entries(const std::string& panel) {
    return "[...(document.querySelector('.ac-dashboard [aria-label=" + js(panel) +
           "]')?.querySelectorAll('.ac-list li') ?? [])].map((row) => "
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

TEST(AccountDashboard, NamesTheItemsTheAgentAndTheChangeInBothLanguages) {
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

    page.execute("document.querySelector('.dk-account-trigger').click();");
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=menuitem]')].find("
                                        "(item) => item.textContent.trim() === 'Dashboard')"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.ac-dashboard')"));

    EXPECT_TRUE(panel_reads(page, "Favorites",
                            "gsap | Remove gsap from favorites; skill-creator | Remove "
                            "skill-creator from favorites"))
        << panel_text(page, "Favorites");
    EXPECT_TRUE(panel_reads(page, "Latest installs", "frontend-design | Claude Code"))
        << panel_text(page, "Latest installs");
    EXPECT_TRUE(panel_reads(page, "History", "frontend-design | Installed · Claude Code"))
        << panel_text(page, "History");
    settled_picture(page, "program-dashboard-light");

    page.execute("document.querySelector('.dk-chrome [data-utility=\"language\"]').click();");
    ASSERT_TRUE(page_says(page, "document.documentElement.lang === 'tr'"));
    EXPECT_TRUE(panel_reads(page, "Geçmiş", "frontend-design | Kuruldu · Claude Code"))
        << panel_text(page, "Geçmiş");
    EXPECT_TRUE(panel_reads(page, "Favoriler",
                            "gsap | gsap favorilerden çıkar; skill-creator | skill-creator "
                            "favorilerden çıkar"))
        << panel_text(page, "Favoriler");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, "program-dashboard-tr-dark");
}

} // namespace
} // namespace zuv::testing
