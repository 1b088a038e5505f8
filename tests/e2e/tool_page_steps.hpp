// What several real-program checks of the tool page share: the fake GitHub's answers for the
// bundled catalogue's pinned skill, and the steps to its page (Browse's search, a card's tool
// dialog and its "Full details") and to the dock's sections.

#pragma once

#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../source/base64_text.hpp"
#include "page_steps.hpp"
#include "support/fake_github.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {

// The bundled catalogue's "frontend-design": anthropics/skills, folder skills/frontend-design.
inline constexpr const char* pinned_repo = "anthropics/skills";
inline constexpr const char* pinned_folder = "skills/frontend-design";
inline constexpr const char* pinned_revision = "9d2f1ae187231d8199c64b5b762e1bdf2244733d";
inline constexpr const char* pinned_skill_text = "# Frontend design\n\nDistinctive interfaces.\n";

inline nlohmann::json file_reply(const std::string& path, const std::string& text, char blob) {
    return {{"type", "file"},
            {"sha", std::string(40, blob)},
            {"name", path.substr(path.rfind('/') + 1)},
            {"path", path},
            {"size", text.size()},
            {"encoding", "base64"},
            {"content", source::base64_of(text)},
            {"html_url", "https://github.com/" + std::string(pinned_repo) + "/blob/" +
                             pinned_revision + "/" + path}};
}

inline std::string at_revision(const std::string& target) {
    return target + (target.find('?') == std::string::npos ? "?ref=" : "&ref=") + pinned_revision;
}

// What the overview of a pinned skill reads: the repository, the skill's folder and its
// SKILL.md at the pin, the walk of its trees and the repository README at the pin, `readme_text`.
inline void serve_skill(FakeGithub& github, const std::string& readme_text) {
    const std::string base = "/repos/" + std::string(pinned_repo);
    github.answer_json(
        base, nlohmann::json{{"description", "Agent skills"},
                             {"default_branch", "main"},
                             {"license", {{"spdx_id", "Apache-2.0"}}},
                             {"html_url", "https://github.com/" + std::string(pinned_repo)},
                             {"stargazers_count", 9}}
                  .dump());
    github.answer_json(base + "/commits?sha=main&per_page=1",
                       nlohmann::json::array({{{"sha", pinned_revision}}}).dump());
    github.answer_json(
        at_revision(base + "/contents"),
        nlohmann::json::array({{{"name", "README.md"},
                                {"path", "README.md"},
                                {"type", "file"},
                                {"size", readme_text.size()},
                                {"sha", std::string(40, 'a')}},
                               {{"name", "skills"}, {"path", "skills"}, {"type", "dir"}}})
            .dump());
    github.answer_json(
        at_revision(base + "/contents/skills"),
        nlohmann::json::array(
            {{{"name", "frontend-design"}, {"path", pinned_folder}, {"type", "dir"}}})
            .dump());
    github.answer_json(at_revision(base + "/contents/" + pinned_folder),
                       nlohmann::json::array({{{"name", "SKILL.md"},
                                               {"path", std::string(pinned_folder) + "/SKILL.md"},
                                               {"type", "file"},
                                               {"size", std::string(pinned_skill_text).size()},
                                               {"sha", std::string(40, 'b')}}})
                           .dump());
    github.answer_json(
        at_revision(base + "/contents/" + pinned_folder + "/SKILL.md"),
        file_reply(std::string(pinned_folder) + "/SKILL.md", pinned_skill_text, 'b').dump());
    // The walk from the pinned commit down to the skill's folder.
    const auto tree = [](nlohmann::json entries) {
        return nlohmann::json{{"sha", "x"}, {"truncated", false}, {"tree", std::move(entries)}}
            .dump();
    };
    const auto entry = [](const char* path, const char* type, const char* mode, char digit) {
        return nlohmann::json{
            {"path", path}, {"type", type}, {"mode", mode}, {"sha", std::string(40, digit)}};
    };
    github.answer_json(
        base + "/git/commits/" + pinned_revision,
        nlohmann::json{{"sha", pinned_revision}, {"tree", {{"sha", std::string(40, '1')}}}}.dump());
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

inline std::string card_named(const std::string& name) {
    return "[...document.querySelectorAll('.br-screen [role=\"listitem\"]')].find((card) => "
           "card.getAttribute('aria-label') === " +
           nlohmann::json(name).dump() + ")?.querySelector('.cc-name')";
}

inline std::string source_text() {
    return "return document.querySelector('.sv-page')?.innerText ?? null;";
}

// Searches Browse for `name` as a user types it, opens its card's tool dialog and, once the
// dialog has checked the recipe, the tool page.
inline void open_tool_page(WebDriverSession& page, const std::string& name) {
    const std::string search =
        "document.querySelector('.br-screen input[aria-label=\"Search catalog\"]')";
    using namespace std::chrono_literals;
    ASSERT_TRUE(page_says(page, search, 20s)) << page.execute("return document.body.innerText;");
    page.execute("(" + search + ").focus();");
    page.type_text(name);
    const std::string card = card_named(name);
    ASSERT_TRUE(page_says(page, card, 20s)) << page.execute("return document.body.innerText;");
    page.execute("(" + card + ").click();");
    ASSERT_TRUE(page_says(page, tool_dialog)) << page.execute("return document.body.innerText;");
    // The dialog checks the recipe of an item the site lists; the page gets the item it ends on.
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('dialog.dt-dialog[open] .dt-full') && "
                          "!(" +
                              std::string(tool_dialog) +
                              ").innerText.includes('Checking the publisher’s install recipe')",
                          20s))
        << page.execute("return document.body.innerText;");
    page.execute("document.querySelector('dialog.dt-dialog[open] .dt-full').click();");
    ASSERT_TRUE(page_says(page, "document.querySelector('.sv-page')", 20s))
        << page.execute("return document.body.innerText;");
}

inline void open_section(WebDriverSession& page, const std::string& label) {
    page.execute("[...document.querySelectorAll('button')].find((b) => b.textContent.trim() === " +
                 nlohmann::json(label).dump() + ")?.click();");
}

} // namespace zuv::testing
