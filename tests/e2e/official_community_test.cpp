// The official community's tabs in the real program against the fake site and its official
// fixtures: the news feed, the picks, a publisher followed and still followed after a restart
// (the fake site keeps the follow), and the support card opening Help & support. Pictures go to
// ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "community_steps.hpp"
#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "site_accounts.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The address the first run registers with. The second run has no registration step and never uses
// it.
constexpr char official_tabs_email[] = "ada@example.com";
// True once a publisher's button carries this exact label. The label itself holds the state, so
// the same expression proves the follow right after the click and again after the restart. With no
// publisher drawn yet it is false, which lets page_says go on waiting.
constexpr char official_tabs_following[] =
    "[...document.querySelectorAll('.cm-publisher button')].some((b) => b.getAttribute("
    "'aria-label') === 'Following Alice. Unfollow')";

// Matches the trimmed text of a tab exactly and clicks the first hit, waiting up to 15 s for it
// through click. js turns the name into a quoted script literal: Picks becomes "Picks". A fatal
// assertion only leaves the function it stands in, so callers wrap this step in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void official_tabs_choose(WebDriverSession& page, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=\"tab\"]')].find("
                                        "(t) => t.textContent.trim() === " +
                                            js(name) + ")"));
}

// Both runs come through here, and the main frame must already be shown. The card is found by a
// part of its text, since other words may stand beside the name.
void official_tabs_open(WebDriverSession& page) {
    ASSERT_NO_FATAL_FAILURE(open_community_section(page, "Communities"));
    // The official page's title carries the "Official" mark, so the page is known by its news.
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('.cm-card, .cm-row-open, "
                                        ".cm-row button')].find((c) => "
                                        "c.textContent.includes('Skills Corner'))"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.cm-news')", 20s))
        << page.execute("return document.body.innerText;");
}

TEST(OfficialCommunity, ShowsTheTeamsTabsKeepsAFollowAndOpensSupport) {
    // The site and the folders are declared outside the two blocks so that they outlive the first
    // program: the second one meets the same site state and the same files on disk.
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    {
        WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
        ASSERT_TRUE(page_says(page, "window.__ZUV_SHELL__"));
        ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Ada Lovelace", official_tabs_email));
        // A refused call does not throw here: invoke_in_page settles it as ok false with the
        // error, which the next assertion prints.
        const json created = invoke_in_page(page, "site_community_create",
                                            {{"community",
                                              {{"name", "Skills Corner"},
                                               {"slug", "skills-corner"},
                                               {"about", "News and help from the team."},
                                               {"category", nullptr},
                                               {"visibility", "acik"}}}});
        ASSERT_EQ(created.at("ok"), true) << created.dump();
        // Falls back to an empty text when the answer has no id.
        const std::string corner = created.at("value").value("id", "");
        // The official entry must carry the id the site has just given out, so the community is
        // created first and named official afterwards.
        ASSERT_EQ(site.control("/__fake/official", json{{"official",
                                                         {{"id", corner},
                                                          {"slug", "skills-corner"},
                                                          {"name", "Skills Corner"},
                                                          {"about", "News and help."},
                                                          {"avatar", nullptr},
                                                          {"cover", nullptr},
                                                          {"members", 1}}}}),
                  200);
        // The page was loaded before the official entry existed; reloading makes it start again
        // with that entry in place.
        page.refresh();
        ASSERT_TRUE(page_says(page, main_frame_shown, 20s));
        ASSERT_NO_FATAL_FAILURE(official_tabs_open(page));

        // The news of the fixtures: the tip, the new skill, the paid skill and the community.
        ASSERT_TRUE(page_says(page,
                              "[...document.querySelectorAll('.cm-news-what')].map((w) => "
                              "w.textContent).join('|') === 'Tip|New skill|New paid skill|New "
                              "community'",
                              20s))
            << text_of(page, "document.querySelector('.cm-news')");
        // Goes from light to dark and back, so the steps after it find the light theme again.
        // Without pictures wanted it does nothing.
        ASSERT_NO_FATAL_FAILURE(settled_pictures_in_both_themes(page, "program-official-news"));

        // The picks with their chips.
        ASSERT_NO_FATAL_FAILURE(official_tabs_choose(page, "Picks"));
        ASSERT_TRUE(page_says(page, "document.querySelectorAll('.cm-pick').length === 3", 20s))
            << text_of(page, "document.querySelector('.cm-picks-pane')");
        ASSERT_NO_FATAL_FAILURE(settled_pictures_in_both_themes(page, "program-official-picks"));

        // Alice followed on the site.
        ASSERT_NO_FATAL_FAILURE(official_tabs_choose(page, "Publishers"));
        // The label is compared whole, so a button already reading "Following Alice. Unfollow" is
        // not clicked, which would undo the follow.
        ASSERT_NO_FATAL_FAILURE(click_enabled(
            page, "[...document.querySelectorAll('.cm-publisher button')].find((b) => "
                  "b.getAttribute('aria-label') === 'Follow Alice')"));
        // Both signs must hold in the same reading: the button's new label and the status line.
        ASSERT_TRUE(page_says(page,
                              std::string(official_tabs_following) +
                                  " && document.querySelector('.cm-publishers-status')?."
                                  "textContent === 'You follow Alice.'",
                              20s))
            << text_of(page, "document.querySelector('.cm-publishers-pane')");
        ASSERT_NO_FATAL_FAILURE(
            settled_pictures_in_both_themes(page, "program-official-publishers"));

        // The support card opens Help & support.
        ASSERT_NO_FATAL_FAILURE(official_tabs_choose(page, "Support"));
        ASSERT_NO_FATAL_FAILURE(
            click_enabled(page, "document.querySelector('.cm-support button')"));
        ASSERT_TRUE(page_says(page, "document.querySelector('#hd-title')", 20s))
            << page.execute("return document.body.innerText;");
        // Ends the first run, so a follow seen below cannot come from that page's memory.
        page.close();
    }
    {
        WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
        // Nobody signs up in this run: the frame has to appear from what the first run left
        // behind.
        ASSERT_TRUE(page_says(page, main_frame_shown, 20s))
            << page.execute("return document.body.innerText;");
        ASSERT_NO_FATAL_FAILURE(official_tabs_open(page));
        ASSERT_NO_FATAL_FAILURE(official_tabs_choose(page, "Publishers"));
        // No button is clicked in this block, so the label can only reflect the follow made before
        // the restart.
        EXPECT_TRUE(page_says(page, official_tabs_following, 20s))
            << text_of(page, "document.querySelector('.cm-publishers-pane')");
    }
}

} // namespace
} // namespace zuv::testing
