// The source reader of the real program, opened from a Browse card: the site's catalogue does
// not answer, so Browse lists the bundled catalogue; a pinned skill's card opens the tool
// dialog, "Full details" the tool page, and its source screen shows the skill's overview
// document, read from a fake GitHub at the recipe's revision, and its files section walks down to
// the skill's SKILL.md. Pictures in both themes go to ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../source/base64_text.hpp"
#include "entry_page.hpp"
#include "program_fixture.hpp"
#include "support/fake_github.hpp"
#include "support/fake_site/catalog_answers.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The bundled catalogue's "frontend-design": anthropics/skills, folder skills/frontend-design.
constexpr const char* repo = "anthropics/skills";
constexpr const char* folder = "skills/frontend-design";
constexpr const char* revision = "9d2f1ae187231d8199c64b5b762e1bdf2244733d";
constexpr const char* skill_text = "# Frontend design\n\nDistinctive interfaces.\n";
constexpr const char* readme_text =
    "# Agent skills\n\nSkills of this repository, read at the pin.\n";

json file_reply(const std::string& path, const std::string& text, char blob) {
    return {
        {"type", "file"},
        {"sha", std::string(40, blob)},
        {"name", path.substr(path.rfind('/') + 1)},
        {"path", path},
        {"size", text.size()},
        {"encoding", "base64"},
        {"content", source::base64_of(text)},
        {"html_url", "https://github.com/" + std::string(repo) + "/blob/" + revision + "/" + path}};
}

std::string at_revision(const std::string& target) {
    return target + (target.find('?') == std::string::npos ? "?ref=" : "&ref=") + revision;
}

// What the overview of a pinned skill reads: the repository, the skill's folder and its
// SKILL.md at the pin, the walk of its trees and the repository README at the pin.
void serve_skill(FakeGithub& github) {
    const std::string base = "/repos/" + std::string(repo);
    github.answer_json(base, json{{"description", "Agent skills"},
                                  {"default_branch", "main"},
                                  {"license", {{"spdx_id", "Apache-2.0"}}},
                                  {"html_url", "https://github.com/" + std::string(repo)},
                                  {"stargazers_count", 9}}
                                 .dump());
    github.answer_json(base + "/commits?sha=main&per_page=1",
                       json::array({{{"sha", revision}}}).dump());
    github.answer_json(at_revision(base + "/contents"),
                       json::array({{{"name", "README.md"},
                                     {"path", "README.md"},
                                     {"type", "file"},
                                     {"size", std::string(readme_text).size()},
                                     {"sha", std::string(40, 'a')}},
                                    {{"name", "skills"}, {"path", "skills"}, {"type", "dir"}}})
                           .dump());
    github.answer_json(
        at_revision(base + "/contents/skills"),
        json::array({{{"name", "frontend-design"}, {"path", folder}, {"type", "dir"}}}).dump());
    github.answer_json(at_revision(base + "/contents/" + folder),
                       json::array({{{"name", "SKILL.md"},
                                     {"path", std::string(folder) + "/SKILL.md"},
                                     {"type", "file"},
                                     {"size", std::string(skill_text).size()},
                                     {"sha", std::string(40, 'b')}}})
                           .dump());
    github.answer_json(at_revision(base + "/contents/" + folder + "/SKILL.md"),
                       file_reply(std::string(folder) + "/SKILL.md", skill_text, 'b').dump());
    // The walk from the pinned commit down to the skill's folder.
    const auto tree = [](json entries) {
        return json{{"sha", "x"}, {"truncated", false}, {"tree", std::move(entries)}}.dump();
    };
    const auto entry = [](const char* path, const char* type, const char* mode, char digit) {
        return json{
            {"path", path}, {"type", type}, {"mode", mode}, {"sha", std::string(40, digit)}};
    };
    github.answer_json(base + "/git/commits/" + revision,
                       json{{"sha", revision}, {"tree", {{"sha", std::string(40, '1')}}}}.dump());
    github.answer_json(
        base + "/git/trees/" + std::string(40, '1'),
        tree({entry("README.md", "blob", "100644", 'a'), entry("skills", "tree", "040000", '2')}));
    github.answer_json(base + "/git/trees/" + std::string(40, '2'),
                       tree({entry("frontend-design", "tree", "040000", '3')}));
    github.answer_json(base + "/git/trees/" + std::string(40, '3'),
                       tree({entry("SKILL.md", "blob", "100644", 'b')}));
    github.answer_json(at_revision(base + "/readme"),
                       file_reply("README.md", readme_text, 'a').dump());
    github.answer_json(at_revision(base + "/contents/README.md"),
                       file_reply("README.md", readme_text, 'a').dump());
}

constexpr const char* card_name =
    "[...document.querySelectorAll('.br-screen [role=\"listitem\"]')].find((card) => "
    "card.getAttribute('aria-label') === 'frontend-design')?.querySelector('.cc-name')";
constexpr const char* tool_dialog = "document.querySelector('dialog.dt-dialog[open]')";
constexpr const char* overview_document =
    "document.querySelector('.sv-page .source-markdown')?.textContent.includes("
    "'Skills of this repository, read at the pin.')";

TEST(ToolPageSource, ABrowseCardsToolPageShowsTheSkillsDocumentFromGithub) {
    FakeSite site;
    answer_listing(site, "{}", 503);
    FakeGithub github;
    serve_skill(github);
    ProgramFolders folders;
    std::map<std::string, std::string> environment = folders.environment();
    environment["ZUV_PEERS_JSON"] = json{
        {"site", site.origin()},
        {"githubApi", github.base()},
        {"githubAvatars",
         github.base()}}.dump();
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    // Searched for in Browse, typed as a user would.
    const std::string search =
        "document.querySelector('.br-screen input[aria-label=\"Search catalog\"]')";
    ASSERT_TRUE(page_says(page, search, 20s)) << page.execute("return document.body.innerText;");
    page.execute("(" + search + ").focus();");
    page.type_text("frontend-design");
    ASSERT_TRUE(page_says(page, card_name, 20s)) << page.execute("return document.body.innerText;");

    page.execute("(" + std::string(card_name) + ").click();");
    ASSERT_TRUE(page_says(page, tool_dialog)) << page.execute("return document.body.innerText;");
    page.execute("document.querySelector('dialog.dt-dialog[open] .dt-full').click();");
    ASSERT_TRUE(page_says(page, "document.querySelector('.sv-page')", 20s))
        << page.execute("return document.body.innerText;");
    ASSERT_TRUE(page_says(page, overview_document, 20s))
        << page.execute("return document.querySelector('.sv-page')?.innerText ?? null;") << "\n"
        << ::testing::PrintToString(github.log());
    picture(page, "program-tool-page-source-light");

    // The files section: into the skill's folder and its SKILL.md, shown as a document.
    page.execute("[...document.querySelectorAll('button')].find((b) => b.textContent.trim() === "
                 "'Files')?.click();");
    for (const char* name : {"skills", "frontend-design", "SKILL.md"}) {
        const std::string row = "[...document.querySelectorAll('.sv-listing-row')].find((r) => "
                                "r.querySelector('.sv-listing-name')?.textContent.trim() === " +
                                json(name).dump() + ")";
        ASSERT_TRUE(page_says(page, row, 20s))
            << page.execute("return document.querySelector('.sv-page')?.innerText ?? null;") << "\n"
            << ::testing::PrintToString(github.log());
        page.execute("(" + row + ").click();");
    }
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.sv-viewer-path')?.textContent === " +
                              json(std::string(folder) + "/SKILL.md").dump(),
                          20s))
        << page.execute("return document.querySelector('.sv-page')?.innerText ?? null;");
    EXPECT_TRUE(page_says(page, "document.querySelector('.sv-page .source-markdown')?.textContent"
                                ".includes('Distinctive interfaces.')"));
    picture(page, "program-tool-page-files-light");
    page.execute("document.querySelector('[aria-label=\"Switch to dark theme\"]')?.click();");
    ASSERT_TRUE(page_says(page, "document.documentElement.getAttribute('data-theme') === 'dark'"));
    picture(page, "program-tool-page-files-dark");
}

} // namespace
} // namespace zuv::testing
