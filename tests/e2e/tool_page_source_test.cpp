// The source reader of the real program, opened from a Browse card. With the site's catalogue
// down, Browse lists the bundled catalogue: a pinned skill's card opens the tool dialog, "Full
// details" the tool page, and its source screen shows the skill's overview document, read from a
// fake GitHub at the recipe's revision; its files section walks down to the skill's SKILL.md and
// its commits section pages through the repository's history. With the site's catalogue up, a skill
// the site lists with a registry command shows its record from a fake skills registry.
// Pictures in both themes go to ZUV_SCREENSHOT_DIR when it is set.

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/fake_github.hpp"
#include "support/fake_registries.hpp"
#include "support/fake_site/catalog_answers.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"
#include "tool_page_steps.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr const char* readme_text =
    "# Agent skills\n\nSkills of this repository, read at the pin.\n";

constexpr const char* overview_document =
    "document.querySelector('.sv-page .source-markdown')?.textContent.includes("
    "'Skills of this repository, read at the pin.')";

// The program with the fake site, GitHub and skills registry as its peers.
class ToolPageSource : public ::testing::Test {
protected:
    // Browse lists the bundled catalogue, whose frontend-design GitHub serves.
    void list_the_bundled_skill() {
        answer_listing(site, "{}", 503);
        serve_skill(github, readme_text);
    }

    // Starts the program with the site, GitHub and the `more` peers (the registry's, say).
    WebDriverSession& start(json more = json::object()) {
        more["site"] = site.origin();
        more["githubApi"] = github.base();
        more["githubAvatars"] = github.base();
        std::map<std::string, std::string> environment = folders.environment();
        environment["ZUV_PEERS_JSON"] = more.dump();
        return session.emplace(built_program("zuv-skills"), environment, folders.root());
    }

    FakeSite site;
    FakeGithub github;
    FakeSkillsRegistry registry;
    ProgramFolders folders;
    std::optional<WebDriverSession> session; // stopped before the peers
};

TEST_F(ToolPageSource, ABrowseCardsToolPageShowsTheSkillsDocumentFromGithub) {
    list_the_bundled_skill();
    WebDriverSession& page = start();
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    ASSERT_NO_FATAL_FAILURE(open_tool_page(page, "frontend-design"));
    ASSERT_TRUE(page_says(page, overview_document, 20s)) << page.execute(source_text()) << "\n"
                                                         << ::testing::PrintToString(github.log());
    settled_picture(page, "program-tool-page-source-light");

    // The files section: into the skill's folder and its SKILL.md, shown as a document.
    open_section(page, "Files");
    for (const char* name : {"skills", "frontend-design", "SKILL.md"}) {
        const std::string row = "[...document.querySelectorAll('.sv-listing-row')].find((r) => "
                                "r.querySelector('.sv-listing-name')?.textContent.trim() === " +
                                json(name).dump() + ")";
        ASSERT_TRUE(page_says(page, row, 20s)) << page.execute(source_text()) << "\n"
                                               << ::testing::PrintToString(github.log());
        page.execute("(" + row + ").click();");
    }
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.sv-viewer-path')?.textContent === " +
                              json(std::string(pinned_folder) + "/SKILL.md").dump(),
                          20s))
        << page.execute(source_text());
    EXPECT_TRUE(page_says(page, "document.querySelector('.sv-page .source-markdown')?.textContent"
                                ".includes('Distinctive interfaces.')"));
    settled_picture(page, "program-tool-page-files-light");
    page.execute("document.querySelector('[aria-label=\"Switch to dark theme\"]')?.click();");
    ASSERT_TRUE(page_says(page, "document.documentElement.getAttribute('data-theme') === 'dark'"));
    settled_picture(page, "program-tool-page-files-dark");
}

// The repository's history as GitHub pages it: `count` commits, newest first, numbered from
// `first`.
std::string commit_page(int first, int count) {
    json page = json::array();
    for (int n = first; n < first + count; ++n) {
        const std::string sha = fmt::format("{:040x}", n);
        page.push_back(
            {{"sha", sha},
             {"html_url", "https://github.com/" + std::string(pinned_repo) + "/commit/" + sha},
             {"commit",
              {{"message", fmt::format("Change number {}\n\nIts body.", n)},
               {"author", {{"name", "Ada"}, {"date", "2026-11-01T10:00:00Z"}}}}}});
    }
    return page.dump();
}

std::string commit_titles() {
    return "return [...document.querySelectorAll('.sv-timeline .sv-event-title')].map((t) => "
           "t.textContent);";
}

TEST_F(ToolPageSource, TheCommitsSectionPagesThroughTheRepositorysHistory) {
    list_the_bundled_skill();
    const std::string history = "/repos/" + std::string(pinned_repo) + "/commits?per_page=20&page=";
    github.answer_json(history + "1", commit_page(1, 20));
    github.answer_json(history + "2", commit_page(21, 3));
    WebDriverSession& page = start();
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    ASSERT_NO_FATAL_FAILURE(open_tool_page(page, "frontend-design"));
    open_section(page, "Commits");

    // A full page: twenty entries, newest first, "Newer" off and "Older" on.
    ASSERT_TRUE(
        page_says(page, "document.querySelectorAll('.sv-timeline .sv-event').length === 20", 20s))
        << page.execute(source_text()) << "\n"
        << ::testing::PrintToString(github.log());
    const json first = page.execute(commit_titles());
    EXPECT_EQ(first.front(), "Change number 1");
    EXPECT_EQ(first.back(), "Change number 20");
    const std::string pager_button =
        "[...document.querySelectorAll('.sv-pager button')].find((b) => b.textContent.trim() === ";
    EXPECT_TRUE(page_says(page, pager_button + "'Newer').disabled"));
    EXPECT_TRUE(page_says(page, pager_button + "'Older').disabled === false"));
    EXPECT_EQ(page.execute("return document.querySelector('.sv-pager-page')?.textContent;"),
              "Page 1");
    settled_picture(page, "program-tool-page-commits-light");

    // The older page holds the last three; it has no older one.
    page.execute("(" + pager_button + "'Older')).click();");
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.sv-pager-page')?.textContent === 'Page 2'"
                          " && document.querySelectorAll('.sv-timeline .sv-event').length "
                          "=== 3",
                          20s))
        << page.execute(source_text());
    EXPECT_EQ(page.execute(commit_titles()),
              json::array({"Change number 21", "Change number 22", "Change number 23"}));
    EXPECT_TRUE(page_says(page, pager_button + "'Older').disabled"));

    // And back to the newest page.
    page.execute("(" + pager_button + "'Newer')).click();");
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.sv-pager-page')?.textContent === 'Page 1'"
                          " && document.querySelectorAll('.sv-timeline .sv-event').length "
                          "=== 20",
                          20s))
        << page.execute(source_text());
    const std::vector<std::string> asked = github.log();
    EXPECT_EQ(std::ranges::count(asked, history + "2"), 1);
}

// The site lists "PDF Tools" with a registry command on its page, so the tool dialog's recipe
// check makes the skills registry its source; the tool page then reads the registry's record.
TEST_F(ToolPageSource, ARegistrySkillShowsItsRecordFromTheSkillsRegistry) {
    registry.answer_json(
        "/api/v1/skills/pdf-tools?owner=alice",
        json{{"skill",
              {{"displayName", "PDF Tools"},
               {"summary", "Reads and fills PDF forms"},
               {"description", "# PDF Tools\n\nFills forms from the registry's own readme.\n"},
               {"stats", {{"downloads", 12345}, {"stars", 67}}},
               {"updatedAt", 1764547200000}}},
             {"latestVersion",
              {{"version", "1.4.2"}, {"changelog", "Faster merges."}, {"license", "MIT"}}},
             {"owner", {{"displayName", "Alice"}, {"handle", "alice"}}}}
            .dump());
    WebDriverSession& page = start({{"skillsRegistry", registry.base()}});
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    ASSERT_NO_FATAL_FAILURE(open_tool_page(page, "PDF Tools"));

    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.sv-page .source-markdown')?.textContent"
                          ".includes('Fills forms from the registry\\'s own readme.')",
                          20s))
        << page.execute(source_text()) << "\n"
        << ::testing::PrintToString(site.targets()) << "\n"
        << ::testing::PrintToString(registry.log());
    EXPECT_TRUE(page_says(page, "document.querySelector('.sv-changelog')?.textContent === "
                                "'Faster merges.'"));
    settled_picture(page, "program-tool-page-registry-light");

    open_section(page, "Source");
    ASSERT_TRUE(page_says(page, "document.querySelector('.sv-source')", 20s))
        << page.execute(source_text());
    const std::string source =
        page.execute("return document.querySelector('.sv-source').innerText;").get<std::string>();
    EXPECT_NE(source.find("No endpoints or packages listed."), std::string::npos) << source;
    EXPECT_NE(source.find("MIT"), std::string::npos) << source;
    page.execute("document.querySelector('[aria-label=\"Switch to dark theme\"]')?.click();");
    ASSERT_TRUE(page_says(page, "document.documentElement.getAttribute('data-theme') === 'dark'"));
    settled_picture(page, "program-tool-page-registry-source-dark");
    EXPECT_EQ(registry.log(), std::vector<std::string>({"/api/v1/skills/pdf-tools?owner=alice"}));
}

} // namespace
} // namespace zuv::testing
