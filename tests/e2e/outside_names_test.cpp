// Names from outside in the real program, signed in against the fake site: the site lists a tool
// whose name hides ".exe" behind a right-to-left override and a copy of "frontend-design" with a
// zero-width space in its name, a fake GitHub gives the first tool's repository a licence turned
// by an override, and the account's own name opens with one. What the eye reads (the characters
// in the order of their boxes on the page, those that take no room left out) is each name as
// written, its hidden and order-changing characters shown as U+FFFD; the avatar shows the
// name's first letter. Pictures of Browse and the tool page in both themes go to
// ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/fake_github.hpp"
#include "support/fake_site/catalog_answers.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr const char* shown_hidden = "\uFFFD";
constexpr const char* exe_name = "\u202Egnp.exe\u202C Invoice tool";
constexpr const char* look_alike = "frontend\u200B-design";
constexpr const char* turned_licence = "\u202EMIT<tpircs>";
constexpr const char* account_name = "\u202EAda";

// The text the eye reads in the element of the script expression: its characters in the order
// of their boxes, top to bottom and left to right, without those that take no room; "(none)"
// without the element.
std::string seen_text(WebDriverSession& page, const std::string& element) {
    const json read = page.execute(
        "const root = " + element +
        ";"
        "if (!root) return '(none)';"
        "const boxes = [];"
        "const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);"
        "const range = document.createRange();"
        "for (let node = walker.nextNode(); node; node = walker.nextNode()) {"
        "  let at = 0;"
        "  for (const character of node.textContent) {"
        "    range.setStart(node, at);"
        "    range.setEnd(node, at + character.length);"
        "    const box = range.getBoundingClientRect();"
        "    if (box.width > 0) boxes.push({x: box.left, y: Math.round(box.top), character});"
        "    at += character.length;"
        "  }"
        "}"
        "boxes.sort((a, b) => a.y - b.y || a.x - b.x);"
        "return boxes.map((box) => box.character).join('');");
    return read.get<std::string>();
}

std::string listed_card_name(const std::string& slug) {
    return "document.querySelector('.br-results [data-item=\"zuv-live:" + slug + "\"] .cc-name')";
}

std::string fact_in(const std::string& scope, const std::string& label) {
    return "[...document.querySelectorAll(" + js(scope + " .sv-fact") +
           ")].find((f) => f.querySelector('dt')?.textContent === " + js(label) +
           ")?.querySelector('dd')";
}

// Brings the element of the script expression to the middle of the window.
void centre(WebDriverSession& page, const std::string& element) {
    page.execute("(" + element + ").scrollIntoView({block: 'center', behavior: 'instant'});");
}

class OutsideNames : public ::testing::Test {
protected:
    OutsideNames() {
        answer_listing(site, listing_body(1, false,
                                          {row("invoice", exe_name,
                                               {{"description", "Sends your invoices"},
                                                {"repo", "mallory/invoice"}}),
                                           row("frontend-design-copy", look_alike,
                                               {{"description", "Distinctive interfaces"},
                                                {"repo", "mallory/frontend-design"}})},
                                          2));
        const std::string base = "/repos/mallory/invoice";
        github.answer_json(base, json{{"description", "Invoices"},
                                      {"default_branch", "main"},
                                      {"license", {{"spdx_id", turned_licence}}},
                                      {"html_url", "https://github.com/mallory/invoice"}}
                                     .dump());
        github.answer_json(base + "/commits?sha=main&per_page=1",
                           json::array({{{"sha", std::string(40, 'c')}}}).dump());
    }

    WebDriverSession& start() {
        std::map<std::string, std::string> environment = folders.environment();
        environment["ZUV_PEERS_JSON"] = json{
            {"site", site.origin()},
            {"githubApi", github.base()},
            {"githubAvatars",
             github.base()}}.dump();
        return session.emplace(built_program("zuv-skills"), environment, folders.root());
    }

    FakeSite site;
    FakeGithub github;
    ProgramFolders folders;
    std::optional<WebDriverSession> session; // stopped before the peers
};

TEST_F(OutsideNames, KeepTheirOrderAndShowTheirHiddenCharacters) {
    WebDriverSession& page = start();
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site, account_name));
    const std::string r = shown_hidden;

    // The avatar's letter is the name's first letter, not its override.
    ASSERT_TRUE(page_says(page, "document.querySelector('.dk-account-trigger .dk-avatar')"));
    EXPECT_EQ(text_of(page, "document.querySelector('.dk-account-trigger .dk-avatar')"), "A");

    // Browse's cards read as the names are written.
    ASSERT_TRUE(page_says(
        page, listed_card_name("invoice") + " && " + listed_card_name("frontend-design-copy"), 20s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(seen_text(page, listed_card_name("invoice")), r + "gnp.exe" + r + " Invoice tool");
    EXPECT_EQ(seen_text(page, listed_card_name("frontend-design-copy")),
              "frontend" + r + "-design");
    centre(page, listed_card_name("invoice"));
    settled_picture(page, "program-outside-names-browse-light");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    centre(page, listed_card_name("invoice"));
    settled_picture(page, "program-outside-names-browse-dark");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, false));

    // The tool dialog, and from it the tool page with the repository's licence.
    page.execute("(" + listed_card_name("invoice") + ").click();");
    ASSERT_TRUE(page_says(page, tool_dialog)) << page.execute("return document.body.innerText;");
    EXPECT_EQ(seen_text(page, "document.querySelector('dialog.dt-dialog[open] .dt-title')"),
              r + "gnp.exe" + r + " Invoice tool");
    click(page, "document.querySelector('dialog.dt-dialog[open] .dt-full')");
    const std::string licence = fact_in("[data-card=\"about\"]", "License");
    ASSERT_TRUE(page_says(page, licence + "?.textContent.includes('MIT')", 20s))
        << page.execute("return document.querySelector('.sv-page')?.innerText ?? null;") << "\n"
        << ::testing::PrintToString(github.log());
    EXPECT_EQ(seen_text(page, licence), r + "MIT<tpircs>");
    EXPECT_EQ(seen_text(page, "document.querySelector('.sv-title')"),
              r + "gnp.exe" + r + " Invoice tool");
    EXPECT_EQ(seen_text(page, "document.querySelector('.dk-crumb-name')"),
              r + "gnp.exe" + r + " Invoice tool");
    settled_picture(page, "program-outside-names-tool-page-light");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, "program-outside-names-tool-page-dark");

    // The account menu's header reads the name as written too.
    page.execute("document.querySelector('.dk-account-trigger').click();");
    ASSERT_TRUE(page_says(page, "document.querySelector('.dk-account-name')"));
    EXPECT_EQ(seen_text(page, "document.querySelector('.dk-account-name')"), r + "Ada");
}

} // namespace
} // namespace zuv::testing
