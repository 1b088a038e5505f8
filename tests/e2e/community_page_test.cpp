// Two accounts of the fake site on the community page of the real program. Ada founds a
// community that admits on approval and a secret one, and sees her badges in the account
// card. Bea asks to join the first and sees her request; once Ada accepts it (the fake's
// control route), Bea's page shows a member's actions, the members with their badges, the
// about panel's badges and progress, and Ada's badges on her profile; Bea reports the community.
// Invited to the secret one, Bea accepts and leaves it and is back at her list with the flash.
// Pictures go to ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <map>
#include <optional>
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

constexpr char community_page_ada[] = "ada@example.com";
constexpr char community_page_bea[] = "bea@example.com";

std::string page_status_is(const std::string& text) {
    return "document.querySelector('.cm-page-status')?.textContent === " + js(text);
}

// The items of the open page's "More actions" menu, joined by "|"; the menu is closed again.
std::string more_actions_of(WebDriverSession& page) {
    page.execute(button_with_text(".cm-page-actions", "More actions") + ".click();");
    EXPECT_TRUE(page_says(page, "document.querySelector('[role=\"menu\"] [role=\"menuitem\"]')"));
    const json items =
        page.execute("return [...document.querySelectorAll('[role=\"menu\"] [role=\"menuitem\"]')]"
                     ".map((i) => i.textContent.trim()).join('|');");
    page.execute("document.activeElement?.dispatchEvent(new KeyboardEvent('keydown', {key: "
                 "'Escape', bubbles: true}));");
    page.execute("if (document.querySelector('[role=\"menu\"]')) " +
                 button_with_text(".cm-page-actions", "More actions") + ".click();");
    EXPECT_TRUE(page_says(page, "!document.querySelector('[role=\"menu\"]')"));
    return items.is_string() ? items.get<std::string>() : "";
}

void choose_more_action(WebDriverSession& page, const std::string& text) {
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".cm-page-actions", "More actions")));
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=\"menuitem\"]')]"
                                        ".find((i) => i.textContent.trim() === " +
                                            js(text) + ")"));
}

void choose_section(WebDriverSession& page, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=\"tab\"]')].find("
                                        "(t) => t.textContent.trim() === " +
                                            js(name) + ")"));
}

// Pictures of the page in both themes, ending in the light one.
void community_pictures(WebDriverSession& page, const std::string& name) {
    settled_picture(page, name + "-light");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, name + "-dark");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, false));
}

constexpr const char* person_badges = "document.querySelector('.cm-person-badges')";

// A script expression: the badge names under each element of `selector`, those of one element
// joined by "+", the elements' by "|".
std::string community_page_badge_names(const std::string& selector) {
    return "[...document.querySelectorAll(" + js(selector) +
           ")].map((e) => [...e.querySelectorAll('.cm-badge-name')].map((n) => n.textContent)"
           ".join('+')).join('|')";
}

TEST(CommunityPage, TwoAccountsRequestJoinMeetTheMembersAndBadgesReportAndLeave) {
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_TRUE(page_says(page, "window.__ZUV_SHELL__"));

    // Bea joins the site; Ada joins and founds two communities.
    ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Bea Novak", community_page_bea));
    ASSERT_EQ(invoke_in_page(page, "site_logout").at("ok"), true);
    ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Ada Lovelace", community_page_ada));
    for (const auto& [name, slug, visibility] :
         {std::tuple{"Review Night", "review-night", "onayli"},
          std::tuple{"Quiet Room", "quiet-room", "gizli"}}) {
        const json created =
            invoke_in_page(page, "site_community_create",
                           {{"community",
                             {{"name", name},
                              {"slug", slug},
                              {"about", "Agents that review code.\nEvery Friday a review night."},
                              {"category", "kod"},
                              {"visibility", visibility}}}});
        ASSERT_EQ(created.at("ok"), true) << created.dump();
    }
    ASSERT_EQ(site.control("/__fake/community-invite",
                           json{{"community", "quiet-room"}, {"email", community_page_bea}}),
              200);
    page.refresh();
    ASSERT_TRUE(page_says(page, main_frame_shown));

    // Ada's account card sums up her badges: she founded both and was the first to join them.
    page.execute("document.querySelector('.dk-account-trigger').click();");
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=menuitem]')].find("
                                        "(item) => item.textContent.trim() === 'Dashboard')"));
    ASSERT_TRUE(page_says(page,
                          std::string(person_badges) + "?.textContent === 'Founder" +
                              "Founded the community. In Review Night and Quiet Room.First 10" +
                              "One of the first ten members. In Review Night and Quiet Room.'",
                          20s))
        << text_of(page, "document.querySelector('.ac-account-card')");
    EXPECT_EQ(page.execute("return " + community_page_badge_names(".cm-person-badge") + ";"),
              "Founder|First 10");
    ASSERT_NO_FATAL_FAILURE(community_pictures(page, "program-account-badge-summary"));

    // Bea asks to join Review Night.
    ASSERT_NO_FATAL_FAILURE(sign_in_as(page, community_page_bea));
    ASSERT_NO_FATAL_FAILURE(open_community_section(page, "Communities"));
    ASSERT_NO_FATAL_FAILURE(open_listed_community(page, "Review Night"));
    EXPECT_EQ(text_of(page, "document.querySelector('.cm-page-about')"),
              "Agents that review code.\nEvery Friday a review night.");
    ASSERT_NO_FATAL_FAILURE(
        click_enabled(page, button_with_text(".cm-page-actions", "Ask to join")));
    ASSERT_TRUE(page_says(page,
                          page_status_is("Your request went to the moderators.") + " && " +
                              button_with_text(".cm-page-actions", "Withdraw request"),
                          20s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(text_of(page, "document.querySelector('.cm-standing')"),
              "Your request is with the moderators");
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".cm-page", "All communities")));
    ASSERT_TRUE(page_says(page,
                          "[...document.querySelectorAll('.cm-card')].find((c) => "
                          "c.textContent.includes('Review Night'))?.textContent.includes("
                          "'Requested')",
                          20s))
        << page.execute("return document.body.innerText;");

    // Ada accepts; Bea's page, opened again, shows a member's actions.
    ASSERT_EQ(site.control("/__fake/community-accept",
                           json{{"community", "review-night"}, {"email", community_page_bea}}),
              200);
    ASSERT_NO_FATAL_FAILURE(open_listed_community(page, "Review Night"));
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.cm-standing')?.textContent === 'You are a "
                          "member'",
                          20s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(more_actions_of(page), "Turn notifications off|Leave|Report community");

    // The members: Ada as founder with her badges, and Bea with hers.
    ASSERT_NO_FATAL_FAILURE(choose_section(page, "Members"));
    ASSERT_TRUE(page_says(page, "document.querySelectorAll('.cm-member').length === 2", 20s))
        << page.execute("return document.body.innerText;");
    const std::string first_member = "document.querySelector('.cm-member')";
    EXPECT_EQ(text_of(page, first_member + ".querySelector('.cm-member-role')"), "Founder");
    EXPECT_EQ(page.execute("return " + community_page_badge_names(".cm-member") + ";"),
              "Founder+First 10|First 10");
    ASSERT_NO_FATAL_FAILURE(community_pictures(page, "program-community-members"));

    // About: Bea's own badge earned, and the progress of the community and hers towards others.
    ASSERT_NO_FATAL_FAILURE(choose_section(page, "About"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.cm-badges .cm-earned')", 20s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(page.execute("return [...document.querySelectorAll('.cm-earned')].map((b) => "
                           "b.querySelector('.cm-badge-name').textContent + (b.querySelector("
                           "'.cm-earned-mine') ? ' (yours)' : '')).join('|');"),
              "First 10 (yours)");
    EXPECT_EQ(page.execute("return [...document.querySelectorAll('.cm-locked-head')].map((h) => "
                           "h.textContent).join('|');"),
              "Growing 1002 / 100|Growing 10002 / 1000|Lively0 / 20|Loyal member0 / 90");
    ASSERT_NO_FATAL_FAILURE(community_pictures(page, "program-community-about-badges"));

    // Bea reports the community from "More actions".
    ASSERT_NO_FATAL_FAILURE(choose_more_action(page, "Report community"));
    ASSERT_TRUE(page_says(page, "document.querySelector('dialog[open] .sk-report')", 10s));
    page.execute("document.querySelector('dialog[open] input[value=\"spam\"]').click();");
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text("dialog[open]", "Send report")));
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.cm-flash')?.textContent === 'Thanks. Your "
                          "report reached the ZUV team.'",
                          20s))
        << page.execute("return document.body.innerText;");
    std::optional<json> report;
    for (const LoggedRequest& request : site.requests()) {
        if (request.method == "POST" && request.path() == "/api/reports") {
            report = json::parse(request.body);
        }
    }
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->at("kind"), "topluluk");
    EXPECT_EQ(report->at("reason"), "spam");

    // Ada's profile, from the founder's name, sums up her badges.
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('.cm-facts .sk-person-link')"));
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.pp-profile-name')?.textContent === 'Ada "
                          "Lovelace' && " +
                              std::string(person_badges) + "?.textContent.startsWith('Founder')",
                          20s))
        << page.execute("return document.body.innerText;");

    // Invited to the secret Quiet Room, Bea accepts, leaves, and is back at her list.
    ASSERT_NO_FATAL_FAILURE(open_community_section(page, "My communities"));
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=\"tab\"]')].find("
                                        "(t) => t.textContent.startsWith('Invitations'))"));
    ASSERT_NO_FATAL_FAILURE(open_listed_community(page, "Quiet Room"));
    ASSERT_NO_FATAL_FAILURE(
        click_enabled(page, button_with_text(".cm-page-actions", "Accept invitation")));
    ASSERT_TRUE(page_says(page, page_status_is("Welcome to the community."), 20s))
        << page.execute("return document.body.innerText;");
    ASSERT_NO_FATAL_FAILURE(choose_more_action(page, "Leave"));
    ASSERT_TRUE(page_says(page, "document.querySelector('dialog[open]')?.textContent.includes("
                                "'This community is secret')"));
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text("dialog[open]", "Leave")));
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.cm-flash')?.textContent === 'You left the "
                          "community.' && !document.querySelector('.cm-page')",
                          20s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(text_of(page, "document.querySelector('.cm-eyebrow')"), "My communities");
}

} // namespace
} // namespace zuv::testing
