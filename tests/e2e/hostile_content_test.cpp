// Hostile content from outside in the real program: a notification text of one pattern row's
// separators, repeated for 24 KB, shows in the bell's panel; a README of twenty thousand quote
// markers shows on the tool page; and a README word of 3,000 letters, its front matter and a
// registry record's counts of 1e308 keep the tool page's width. Pictures in both themes go to
// ZUV_SCREENSHOT_DIR when it is set.

#include <map>
#include <optional>
#include <string>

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

using nlohmann::json;

constexpr char email[] = "ada@example.com";

// `unit` written until the text is `size` bytes long at least.
std::string repeated(const std::string& unit, std::size_t size) {
    std::string text;
    while (text.size() < size)
        text += unit;
    return text;
}

std::string page_text() {
    return "return document.body.innerText.slice(0, 2000);";
}

// The program with the fake site, GitHub and skills registry as its peers.
class HostileContent : public ::testing::Test {
protected:
    WebDriverSession& start() {
        const json peers{{"site", site.origin()},
                         {"githubApi", github.base()},
                         {"githubAvatars", github.base()},
                         {"skillsRegistry", registry.base()}};
        std::map<std::string, std::string> environment = folders.environment();
        environment["ZUV_PEERS_JSON"] = peers.dump();
        return session.emplace(built_program("zuv-skills"), environment, folders.root());
    }

    // Pictures of the page as it stands in the light theme and then in the dark one.
    void pictures_in_both_themes(WebDriverSession& page, const std::string& name) {
        settled_picture(page, name + "-light");
        ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
        settled_picture(page, name + "-dark");
    }

    FakeSite site;
    FakeGithub github;
    FakeSkillsRegistry registry;
    ProgramFolders folders;
    std::optional<WebDriverSession> session; // stopped before the peers
};

TEST_F(HostileContent, ANotificationRepeatingATablesSeparatorsShowsInThePanel) {
    WebDriverSession& page = start();
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    // The separators of the new-topic text, over and over, with no closing quote mark: a
    // matcher that backtracks over its lazy parts stalls the window on it.
    const std::string text = repeated(", “” topluluğunda yeni konu açtı: “", 24 * 1024);
    ASSERT_TRUE(site.notify(email, "topluluk", text, "https://zuvskills.example/c/ajanlar"));
    ASSERT_TRUE(site.notify(email, "takip", "Ayşe seni takip etmeye başladı.",
                            "https://zuvskills.example/u/ayse"));
    page.refresh();

    ASSERT_TRUE(page_says(page, "document.querySelector('.nt-bell')?.getAttribute('aria-label') "
                                "=== 'Notifications, 2 unread'"))
        << page.execute(page_text());
    page.execute("document.querySelector('.nt-bell').click();");
    ASSERT_TRUE(page_says(page, "document.querySelectorAll('.nt-panel .nt-row').length === 2"))
        << page.execute(page_text());
    // The hostile text matches no row and shows as the site sent it; the other is translated.
    const json shown = page.execute(
        "return [...document.querySelectorAll('.nt-panel .nt-text')].map((t) => t.textContent);");
    ASSERT_EQ(shown.size(), 2U) << shown.dump();
    EXPECT_EQ(shown.at(0).get<std::string>(), "Ayşe started following you.");
    EXPECT_EQ(shown.at(1).get<std::string>(), text);
    settled_picture(page, "program-hostile-notification-panel-light");
}

TEST_F(HostileContent, AReadmeOfTwentyThousandQuoteMarkersShowsOnTheToolPage) {
    answer_listing(site, "{}", 503);
    serve_skill(github, std::string(20'000, '>'));
    WebDriverSession& page = start();
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    ASSERT_NO_FATAL_FAILURE(open_tool_page(page, "frontend-design"));

    // The document nests 32 quotes deep and shows the deeper markers as text.
    ASSERT_TRUE(page_says(page, "document.querySelectorAll('.sv-page .source-markdown "
                                "blockquote').length === 32"))
        << page.execute(source_text()) << "\n"
        << ::testing::PrintToString(github.log());
    EXPECT_TRUE(page_says(page, "[...document.querySelectorAll('.sv-page blockquote')].at(-1)"
                                ".textContent.startsWith('>>>>>>>>>>')"));
    const std::string shown = page.execute(page_text()).get<std::string>();
    EXPECT_EQ(shown.find("Could not open the tool page."), std::string::npos) << shown;
    EXPECT_EQ(shown.find("This document could not be shown."), std::string::npos) << shown;
    EXPECT_TRUE(page_says(page, "document.querySelector('.sv-aside')"));
    ASSERT_NO_FATAL_FAILURE(pictures_in_both_themes(page, "program-tool-page-deep-readme"));
}

// How far the main column's content reaches past the aside's start (below zero: it stays in
// its column), and whether anything on the page is wider than the window.
constexpr const char* layout_script =
    "const aside = document.querySelector('.sv-aside').getBoundingClientRect();"
    "const right = Math.max(...[...document.querySelectorAll('.sv-main *')]"
    "  .map((element) => element.getBoundingClientRect().right));"
    "const widest = Math.max(...[...document.querySelectorAll('body *')]"
    "  .map((element) => element.scrollWidth));"
    "return { overlap: right - aside.left, widest, window: window.innerWidth,"
    "  page: document.scrollingElement.scrollWidth };";

TEST_F(HostileContent, AnUnbrokenWordAndHugeCountsStayInTheMainColumn) {
    const std::string word(3'000, 'a');
    const std::string readme = "---\nname: " + word + "\ndescription: " + word +
                               "\n---\n# PDF Tools\n\nFills forms: " + word + "\n";
    registry.answer_json("/api/v1/skills/pdf-tools?owner=alice",
                         json{{"skill",
                               {{"displayName", "PDF Tools"},
                                {"summary", "Reads and fills PDF forms"},
                                {"description", readme},
                                {"stats", {{"downloads", 1e308}, {"stars", 1e308}}},
                                {"updatedAt", 1764547200000}}},
                              {"latestVersion", {{"version", "1.4.2"}, {"license", "MIT"}}},
                              {"owner", {{"displayName", "Alice"}, {"handle", "alice"}}}}
                             .dump());
    WebDriverSession& page = start();
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    ASSERT_NO_FATAL_FAILURE(open_tool_page(page, "PDF Tools"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.sv-page .source-frontmatter dd')"
                                "?.textContent.length === 3000"))
        << page.execute(source_text()) << "\n"
        << ::testing::PrintToString(registry.log());

    const json layout = page.execute(layout_script);
    EXPECT_LT(layout.at("overlap").get<double>(), 0) << layout.dump();
    EXPECT_LE(layout.at("page").get<double>(), layout.at("window").get<double>()) << layout.dump();
    EXPECT_LE(layout.at("widest").get<double>(), layout.at("window").get<double>())
        << layout.dump();
    const json stats = page.execute(
        "return [...document.querySelectorAll('.sv-stat')].map((s) => s.textContent);");
    ASSERT_GE(stats.size(), 3U) << stats.dump();
    EXPECT_EQ(stats.at(0), "Downloads1E308");
    EXPECT_EQ(stats.at(2), "Stars1E308");
    ASSERT_NO_FATAL_FAILURE(pictures_in_both_themes(page, "program-tool-page-unbroken-word"));
}

} // namespace
} // namespace zuv::testing
