// Publishing drafts from the real program to the fake site. A new user signs up without
// confirming the e-mail and publishes a free written draft from a repository the stand-in GitHub
// knows. A paid draft then stops at the e-mail gate, whose new link from the site's outbox
// confirms the account; at the seller form, whose application the team approves; and is
// published once the draft is opened again. "Your skills" shows both as in review, matched to
// what the site keeps. Publishing the free draft again is refused as already listed, on the
// repository; a paid draft holding the site's scan marker, which the program's own scan does not
// know, gets the site's finding on its instructions. Pictures of the gates, "Sent for review",
// the list, and the two refusals in both themes go to ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/fake_site/areas/publishing_replies.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr char publishing_send_email[] = "ada@example.com";
constexpr char publishing_send_repo[] = "ada/notes-kit";

// The POST requests of the site's `path` so far, oldest first.
std::vector<json> publishing_send_posts(const FakeSite& site, const std::string& path) {
    std::vector<json> bodies;
    for (const LoggedRequest& request : site.requests()) {
        if (request.method == "POST" && request.path() == path) {
            bodies.push_back(json::parse(request.body, nullptr, false));
        }
    }
    return bodies;
}

// The stored draft of this title once the page's storage holds it with `ready` (a script
// condition on `draft`) true, or null; the page writes its drafts a moment after each change.
json publishing_send_draft(WebDriverSession& page, const std::string& title,
                           const std::string& ready = "true") {
    const std::string stored = "JSON.parse(localStorage.getItem('zuv-dev-drafts-v1') ?? '[]')"
                               ".find((draft) => draft.title === " +
                               js(title) + ")";
    if (!page_says(page, "((draft) => draft !== undefined && (" + ready + "))(" + stored + ")",
                   20s)) {
        return nullptr;
    }
    return page.execute("return " + stored + ";");
}

std::string publishing_send_at_step(const std::string& step) {
    return "document.querySelector('.dv-flow[data-step=\"" + step + "\"]')";
}

const std::string publishing_send_publish = button_with_text(".dv-step-buttons", "Publish");
constexpr const char* publishing_send_home =
    "document.querySelector('.dv-page[data-screen=\"home\"] h1')";
constexpr const char* publishing_send_gate = "document.querySelector('.dv-gate')";

std::string publishing_send_focused(const std::string& id) {
    return "document.activeElement?.id === " + js(id);
}

void publishing_send_open_portal(WebDriverSession& page) {
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('.dk-account-trigger')"));
    ASSERT_NO_FATAL_FAILURE(click(page,
                                  "[...document.querySelectorAll('[role=\"menuitem\"]')].find("
                                  "(m) => m.textContent.trim() === 'Developer portal')"));
    ASSERT_TRUE(page_says(page, publishing_send_home, 20s))
        << page.execute("return document.body.innerText;");
}

// Writes a new draft through steps 1 and 2 (the name typed with the keys) and continues to
// step 3.
void publishing_send_write(WebDriverSession& page, const std::string& title,
                           const std::string& summary, const std::string& body) {
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('.dv-start')].find((b) "
                                        "=> b.textContent.includes('Write a new skill'))"));
    ASSERT_TRUE(page_says(page, publishing_send_focused("dv-title"), 20s))
        << page.execute("return document.body.innerText;");
    page.type_text(title);
    ASSERT_NO_FATAL_FAILURE(
        type_into_field(page, "document.querySelector('#dv-summary')", summary));
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".dv-step-buttons", "Continue")));
    ASSERT_TRUE(page_says(page, publishing_send_at_step("2"), 20s))
        << page.execute("return document.body.innerText;");
    ASSERT_NO_FATAL_FAILURE(type_into_field(page, "document.querySelector('#dv-skill')", body));
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".dv-step-buttons", "Continue")));
    ASSERT_TRUE(page_says(page, publishing_send_at_step("3"), 20s))
        << page.execute("return document.body.innerText;");
}

// "Publish", then "Sent for review" with its focused heading.
void publishing_send_publish_and_see_it_sent(WebDriverSession& page) {
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, publishing_send_publish));
    ASSERT_TRUE(page_says(page, publishing_send_focused("dv-sent-heading"), 30s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(text_of(page, "document.querySelector('#dv-sent-heading')"), "Sent for review");
}

void publishing_send_back_home(WebDriverSession& page, const std::string& scope) {
    ASSERT_NO_FATAL_FAILURE(
        click(page, button_with_text(scope,
                                     scope == ".dv-sent" ? "Back to your skills" : "Your skills")));
    ASSERT_TRUE(page_says(page, publishing_send_home, 20s))
        << page.execute("return document.body.innerText;");
}

// The gate in the middle of the window, for its pictures.
void publishing_send_show_gate(WebDriverSession& page) {
    page.execute(std::string(publishing_send_gate) + "?.scrollIntoView({block: 'center'});");
}

// The 1-based line of `skill` that holds `text`, or 0.
std::size_t publishing_send_line_of(const std::string& skill, const std::string& text) {
    std::istringstream lines(skill);
    std::string line;
    for (std::size_t number = 1; std::getline(lines, line); ++number) {
        if (line.find(text) != std::string::npos) {
            return number;
        }
    }
    return 0;
}

TEST(PublishingSend, PassesTheGatesPublishesFreeAndPaidAndShowsTheSitesRefusalsOnTheirFields) {
    FakeSite site;
    ProgramFolders folders;
    WebDriverSession page(built_program("zuv-skills"), site_environment(folders, site.origin()),
                          folders.root());

    // A new account, its e-mail left unconfirmed.
    ASSERT_TRUE(page_says(page, entry_shown, 30s))
        << page.execute("return document.body.innerText;");
    ASSERT_NO_FATAL_FAILURE(create_account_on_entry(page, "Ada Lovelace"));
    ASSERT_NO_FATAL_FAILURE(
        click(page, button_with_text(".en-card", "Continue without verifying")));
    ASSERT_TRUE(page_says(page, main_frame_shown, 20s))
        << page.execute("return document.body.innerText;");
    ASSERT_NO_FATAL_FAILURE(publishing_send_open_portal(page));

    // A free written draft needs no confirmed e-mail: it goes to the site from its repository.
    ASSERT_NO_FATAL_FAILURE(publishing_send_write(
        page, "Notes kit", "Keeps the notes of every meeting in one tidy list.",
        "# Notes kit\n\nWhen the user shares meeting notes, sort them by date and merge the "
        "lines that repeat.\n"));
    ASSERT_NO_FATAL_FAILURE(
        type_into_field(page, "document.querySelector('#dv-repo')", publishing_send_repo));
    ASSERT_TRUE(page_says(page, "document.querySelector('.dv-ready')", 10s))
        << text_of(page, "document.querySelector('.dv-fixes')");
    EXPECT_EQ(page.execute(std::string("return Boolean(") + publishing_send_gate + ");"), false);
    ASSERT_NO_FATAL_FAILURE(publishing_send_publish_and_see_it_sent(page));
    EXPECT_EQ(text_of(page, "document.querySelector('.dv-sent li')"),
              "The team checks the repository and its SKILL.md before it goes live.");
    const std::vector<json> free_sent = publishing_send_posts(site, "/api/submissions");
    ASSERT_EQ(free_sent.size(), 1U);
    EXPECT_EQ(free_sent.at(0).value("repo", ""), publishing_send_repo);
    EXPECT_EQ(free_sent.at(0).value("note", ""),
              "Notes kit: Keeps the notes of every meeting in one tidy list.");
    const json free_stored = publishing_send_draft(page, "Notes kit", "draft.submittedAt !== null");
    ASSERT_TRUE(free_stored.is_object())
        << page.execute("return localStorage.getItem('zuv-dev-drafts-v1');");
    EXPECT_EQ(free_sent.at(0).value("agents", json()), free_stored.at("agents"));
    EXPECT_FALSE(free_stored.at("submittedAt").is_null());
    ASSERT_NO_FATAL_FAILURE(settled_pictures_in_both_themes(page, "program-publishing-sent-free"));
    ASSERT_NO_FATAL_FAILURE(publishing_send_back_home(page, ".dv-sent"));

    // A paid draft stops at the e-mail gate; "Publish" sends nothing and goes to the link.
    ASSERT_NO_FATAL_FAILURE(publishing_send_write(
        page, "Release notes", "Writes the release notes from the commit log.",
        "# Release notes\n\nRead the commit log since the last tag and group the changes into "
        "fixes, features and chores.\n"));
    ASSERT_NO_FATAL_FAILURE(
        click(page, "document.querySelector('input[name=\"dv-pricing\"][value=\"paid\"]')"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.dv-gate[data-gate=\"email\"] h3')", 10s))
        << text_of(page, "document.querySelector('.dv-step-body')");
    EXPECT_EQ(text_of(page, "document.querySelector('.dv-gate h3')"),
              "Confirm your e-mail to sell");
    EXPECT_EQ(text_of(page, "document.querySelector('.dv-gate p')"),
              "We sent a link to ada@example.com. Copy the link from that mail and paste it here.");
    publishing_send_show_gate(page);
    ASSERT_NO_FATAL_FAILURE(settled_pictures_in_both_themes(page, "program-publishing-email-gate"));
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, publishing_send_publish));
    ASSERT_TRUE(page_says(page, publishing_send_focused("dv-verify-link"), 10s));
    EXPECT_TRUE(publishing_send_posts(site, "/api/products").empty());

    // A new link, then the confirmation with it as pasted, blanks around it.
    const std::size_t mails_before = site.outbox().size();
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".dv-gate", "Send a new link")));
    ASSERT_TRUE(page_says(page,
                          "[...document.querySelectorAll('.dv-gate [role=\"status\"]')].some((s) "
                          "=> s.textContent === 'Sent. Check your inbox.')",
                          20s))
        << text_of(page, publishing_send_gate);
    const std::vector<SentMail> mails = site.outbox();
    ASSERT_EQ(mails.size(), mails_before + 1);
    EXPECT_EQ(mails.back().to, publishing_send_email);
    EXPECT_EQ(mails.back().kind, "verify");
    ASSERT_NO_FATAL_FAILURE(type_into_field(page, "document.querySelector('#dv-verify-link')",
                                            "  " + mails.back().link + "  "));
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".dv-gate", "Confirm")));

    // The seller gate: the form, and "Publish" sends nothing and goes to it.
    ASSERT_TRUE(page_says(page, "document.querySelector('.dv-gate[data-gate=\"seller\"] h3')", 20s))
        << text_of(page, publishing_send_gate);
    EXPECT_EQ(text_of(page, "document.querySelector('.dv-gate h3')"), "Become a seller");
    publishing_send_show_gate(page);
    ASSERT_NO_FATAL_FAILURE(
        settled_pictures_in_both_themes(page, "program-publishing-seller-form"));
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, publishing_send_publish));
    ASSERT_TRUE(page_says(page, publishing_send_focused("dv-pitch"), 10s));
    EXPECT_TRUE(publishing_send_posts(site, "/api/products").empty());

    const std::string pitch = "I write skills that turn commit logs into release notes.";
    ASSERT_NO_FATAL_FAILURE(type_into_field(page, "document.querySelector('#dv-pitch')", pitch));
    ASSERT_NO_FATAL_FAILURE(
        type_into_field(page, "document.querySelector('#dv-links')", "https://github.com/ada"));
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".dv-gate", "Send application")));
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.dv-gate h3')?.textContent === 'Your seller "
                          "application is being reviewed'",
                          20s))
        << text_of(page, publishing_send_gate);
    const std::vector<json> applications = publishing_send_posts(site, "/api/gelistirici");
    ASSERT_EQ(applications.size(), 1U);
    EXPECT_EQ(applications.at(0),
              (json{{"pitch", pitch}, {"links", json::array({"https://github.com/ada"})}}));
    // In review, the seller still cannot publish a paid draft.
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, publishing_send_publish));
    ASSERT_TRUE(
        page_says(page, "document.activeElement === document.querySelector('.dv-gate h3')", 10s));
    EXPECT_TRUE(publishing_send_posts(site, "/api/products").empty());

    // The team approves; the draft opened again finds the seller approved and is published.
    ASSERT_EQ(site.control("/__fake/developer",
                           json{{"email", publishing_send_email}, {"status", "onayli"}}),
              200);
    ASSERT_NO_FATAL_FAILURE(publishing_send_back_home(page, ".dv-flow-bar"));
    ASSERT_NO_FATAL_FAILURE(click(page, button_named("Continue: Release notes")));
    ASSERT_TRUE(page_says(page,
                          publishing_send_at_step("3") + " && !" + publishing_send_gate +
                              " && document.querySelector('.dv-ready')",
                          20s))
        << text_of(page, "document.querySelector('.dv-step-body')");
    ASSERT_NO_FATAL_FAILURE(publishing_send_publish_and_see_it_sent(page));
    EXPECT_EQ(text_of(page, "document.querySelector('.dv-sent li')"),
              "The team checks every new skill before it goes on sale.");
    const std::vector<json> paid_sent = publishing_send_posts(site, "/api/products");
    ASSERT_EQ(paid_sent.size(), 1U);
    EXPECT_EQ(paid_sent.at(0).value("title", ""), "Release notes");
    EXPECT_EQ(paid_sent.at(0).value("price", 0), 30);
    ASSERT_NO_FATAL_FAILURE(settled_pictures_in_both_themes(page, "program-publishing-sent-paid"));
    ASSERT_NO_FATAL_FAILURE(publishing_send_back_home(page, ".dv-sent"));

    // "Your skills": the two drafts, each matched to what the site keeps, both in review.
    const json free_draft = publishing_send_draft(page, "Notes kit");
    const json paid_draft =
        publishing_send_draft(page, "Release notes", "typeof draft.productId === 'string'");
    ASSERT_TRUE(free_draft.is_object() && paid_draft.is_object())
        << page.execute("return localStorage.getItem('zuv-dev-drafts-v1');");
    const json wanted_rows = {"d:" + paid_draft.at("id").get<std::string>() + " review In review",
                              "d:" + free_draft.at("id").get<std::string>() + " review In review"};
    const std::string rows = "[...document.querySelectorAll('.dv-row')].map((r) => r.dataset.key + "
                             "' ' + r.querySelector('.dv-status').dataset.status + ' ' + "
                             "r.querySelector('.dv-status').textContent)";
    EXPECT_TRUE(page_says(page, "JSON.stringify(" + rows + ") === " + js(wanted_rows.dump()), 20s))
        << page.execute("return " + rows + ";");
    const json mine = invoke_in_page(page, "site_my_products");
    ASSERT_EQ(mine.at("ok"), true) << mine.dump();
    ASSERT_EQ(mine.at("value").at("submissions").size(), 1U) << mine.dump();
    EXPECT_EQ(mine.at("value").at("submissions").at(0).at("repo"), publishing_send_repo);
    ASSERT_EQ(mine.at("value").at("products").size(), 1U) << mine.dump();
    EXPECT_EQ(mine.at("value").at("products").at(0).at("id"), paid_draft.at("productId"));
    ASSERT_NO_FATAL_FAILURE(settled_pictures_in_both_themes(page, "program-publishing-in-review"));

    // The free draft sent again: the site has the repository listed, and says so on its field.
    ASSERT_NO_FATAL_FAILURE(click(page, button_named("View: Notes kit")));
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text("dialog[open]", "Open the draft")));
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_named("Step 3: Publish")));
    ASSERT_TRUE(page_says(
        page, publishing_send_at_step("3") + " && document.querySelector('.dv-ready')", 20s))
        << text_of(page, "document.querySelector('.dv-step-body')");
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, publishing_send_publish));
    const std::string listed = "This repository is already listed on ZUV skills.";
    ASSERT_TRUE(
        page_says(page, "document.querySelector('.dv-fix[data-problem=\"site-repo\"]')", 30s))
        << page.execute("return document.body.innerText;");
    EXPECT_TRUE(page_says(page, publishing_send_focused("dv-fix-0"), 10s));
    EXPECT_EQ(text_of(page, "document.querySelector('.dv-fix span')"), listed);
    EXPECT_EQ(text_of(page, "document.querySelector('#dv-repo-hint')"), listed);
    EXPECT_EQ(publishing_send_posts(site, "/api/submissions").size(), 2U);
    page.execute("document.querySelector('#dv-repo').scrollIntoView({block: 'center'});");
    ASSERT_NO_FATAL_FAILURE(
        settled_pictures_in_both_themes(page, "program-publishing-already-listed"));
    ASSERT_NO_FATAL_FAILURE(publishing_send_back_home(page, ".dv-flow-bar"));

    // A paid draft with the site's scan marker passes the program's own scan; the site's finding
    // lands on the instructions.
    ASSERT_NO_FATAL_FAILURE(publishing_send_write(
        page, "Deploy notes", "Writes the notes of every deploy for the team.",
        std::string("# Deploy notes\n\nList what changed in the deploy.\n\nSign each note with ") +
            fake_site::secret_scan_marker + "-0042 so the team can find it.\n"));
    ASSERT_NO_FATAL_FAILURE(
        click(page, "document.querySelector('input[name=\"dv-pricing\"][value=\"paid\"]')"));
    ASSERT_TRUE(page_says(
        page, "!" + std::string(publishing_send_gate) + " && document.querySelector('.dv-ready')",
        20s))
        << text_of(page, "document.querySelector('.dv-step-body')");
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, publishing_send_publish));
    ASSERT_TRUE(
        page_says(page, "document.querySelector('.dv-fix[data-problem=\"site-scan-0\"]')", 30s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(page.execute("return document.querySelectorAll('.dv-fix').length;"), 1);
    EXPECT_TRUE(page_says(page, publishing_send_focused("dv-fix-0"), 10s));
    const json deploy_draft = publishing_send_draft(
        page, "Deploy notes", "draft.skill.includes(" + js(fake_site::secret_scan_marker) + ")");
    ASSERT_TRUE(deploy_draft.is_object())
        << page.execute("return localStorage.getItem('zuv-dev-drafts-v1');");
    const std::size_t marker_line = publishing_send_line_of(
        deploy_draft.at("skill").get<std::string>(), fake_site::secret_scan_marker);
    ASSERT_GT(marker_line, 0U);
    const std::string finding = "The safety check found something that looks like a secret "
                                "(token) in SKILL.md, line " +
                                std::to_string(marker_line) + ". Remove it and publish again.";
    EXPECT_EQ(text_of(page, "document.querySelector('.dv-fix span')"), finding);
    EXPECT_EQ(publishing_send_posts(site, "/api/products").size(), 2U);
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('#dv-fix-0')"));
    ASSERT_TRUE(page_says(
        page, publishing_send_at_step("2") + " && " + publishing_send_focused("dv-skill"), 10s));
    EXPECT_EQ(text_of(page, "document.querySelector('#dv-skill-hint')"), finding);
    ASSERT_NO_FATAL_FAILURE(
        settled_pictures_in_both_themes(page, "program-publishing-scan-finding"));
}

} // namespace
} // namespace zuv::testing
