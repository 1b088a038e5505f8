// The help desk of the real program against the fake site: Ada files a request (a card number
// in the message is refused before anything is sent), the team answers through the site's
// control route with a notification naming the ticket, the bell opens the thread, Ada replies
// and resolves it; with five open requests the desk refuses a sixth. Pictures go to
// ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

// Walks one ticket through its life in a single browser session, with FakeSite holding the desk's
// state between the steps. The page files, answers and resolves through its own controls. The test
// acts as the team through the site's control route, and uses the shell bridge to read the
// ticket's id and to make requests without the form. The steps depend on their order: the id read
// after filing is needed for the answer, the notification and the later reopening, and the counts
// at the limit rest on the tickets made before.
constexpr char help_desk_email[] = "ada@example.com";
// Compared with strict equality against the problem text under the message field, so a change of
// wording in the page must be made here too.
constexpr char help_desk_card_text[] =
    "This looks like a card number. Remove it: requests cannot contain card numbers, and the "
    "ZUV team never needs them.";

// Sets a field of the form as typing would, so that the page's own change handling runs.
void help_desk_type(WebDriverSession& page, const std::string& selector, const std::string& text) {
    // A fatal assertion in a helper leaves just the helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; otherwise the test would go on with an unfilled form.
    ASSERT_TRUE(page_says(page, "document.querySelector(" + js(selector) + ")", 15s)) << selector;
    // The setter comes from the element's own prototype, so one script serves inputs and text
    // areas, and it gets past a value property that a page framework may have put on the element
    // itself. The new text replaces the old one whole. The event bubbles so that a listener on an
    // ancestor hears it as well.
    page.execute("const field = document.querySelector(" + js(selector) +
                 ");"
                 "Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), 'value')"
                 ".set.call(field, " +
                 js(text) + "); field.dispatchEvent(new Event('input', {bubbles: true}));");
}

// Joins the thread's messages with bars for a failure message; a thread without messages gives an
// empty string.
std::string help_desk_message_bodies(WebDriverSession& page) {
    return page
        .execute("return [...document.querySelectorAll('.hd-message-body')]"
                 ".map((body) => body.textContent).join('|');")
        .get<std::string>();
}

// Returns once the desk's title has the focus, so the checks that follow look at the desk and not
// at the thread being left.
void help_desk_back_to_desk(WebDriverSession& page) {
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".hd-page", "← My requests")));
    ASSERT_TRUE(page_says(page, "document.activeElement?.id === 'hd-requests-title'", 15s))
        << page.execute("return document.body.innerText;");
}

TEST(HelpDesk, FilesARequestFollowsTheAnswerFromTheBellResolvesItAndStopsAtFiveOpen) {
    // Declared before the session: its origin goes into the program's environment, and since
    // locals are destroyed in reverse order the site outlives the program that calls it.
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_TRUE(page_says(page, "window.__ZUV_SHELL__"));
    ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Ada Lovelace", help_desk_email));
    page.refresh();

    // Help & support from the account menu: an empty desk.
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('.dk-account-trigger')"));
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=\"menuitem\"]')]"
                                        ".find((i) => i.textContent.trim() === 'Help & support')"));
    // While the panel is absent the optional chaining yields undefined, which counts as not yet
    // true, so the wait goes on instead of the script throwing.
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.hd-panel')?.textContent.includes('No "
                          "requests yet')",
                          20s))
        << page.execute("return document.body.innerText;");

    // The form: a card number in the message shows at once and the send sends nothing.
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".hd-page", "New request")));
    ASSERT_TRUE(page_says(page, "document.activeElement?.id === 'hd-new-title'", 10s));
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('.hd-kind input[value=sorun]')"));
    ASSERT_NO_FATAL_FAILURE(help_desk_type(page, "#hd-subject", "Install stops"));
    // The number also passes the Luhn check: its doubled digits give 8 + 14, the others 8,
    // together 30, a multiple of ten.
    ASSERT_NO_FATAL_FAILURE(help_desk_type(
        page, "#hd-body", "My card 4111 1111 1111 1111 was charged and the install stopped."));
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('#hd-problem-body')?.textContent === " +
                              js(help_desk_card_text),
                          5s));
    // Opening the desk may already have called this path, so the count is taken just before the
    // click and compared with itself, not with zero.
    const std::size_t desk_calls = site.count_of("/api/destek");
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".hd-form", "Send request")));
    // The focus moving to the message field shows that the click was handled. Without this wait
    // the unchanged count could pass before the form had reacted at all.
    ASSERT_TRUE(page_says(page, "document.activeElement?.id === 'hd-body'", 5s));
    EXPECT_EQ(site.count_of("/api/destek"), desk_calls);
    settled_pictures_in_both_themes(page, "program-help-desk-form-card");

    ASSERT_NO_FATAL_FAILURE(
        help_desk_type(page, "#hd-body", "The install stops at 40 percent.\nEvery time."));
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".hd-form", "Send request")));
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.hd-thread-title')?.textContent === 'Install "
                          "stops'",
                          20s))
        << page.execute("return document.body.innerText;");
    EXPECT_NE(text_of(page, "document.querySelector('.hd-notice')").find("sent."),
              std::string::npos);
    // One ticket here also confirms that the refused send left nothing on the desk.
    const json desk = invoke_in_page(page, "site_support_desk");
    ASSERT_EQ(desk.at("ok"), true) << desk.dump();
    ASSERT_EQ(desk.at("value").at("tickets").size(), 1u) << desk.dump();
    const std::string ticket = desk.at("value").at("tickets").at(0).at("id").get<std::string>();

    // The team answers, and the notification names the ticket.
    ASSERT_EQ(site.control("/__fake/support",
                           json{{"ticket", ticket}, {"reply", "Thanks!\nFixed in 1.4.2."}}),
              200);
    // The link carries the ticket's id in its query, and clicking the row has to lead from there
    // to the thread.
    ASSERT_TRUE(site.notify(help_desk_email, "destek", "ZUV ekibi kaydını yanıtladı.",
                            "https://zuvskills.example/c/zuv?kayit=" + ticket));
    // The open page was loaded before the notification existed, so it is loaded again before the
    // bell is read.
    page.refresh();
    ASSERT_TRUE(
        page_says(page, "document.querySelector('.nt-bell .nt-count')?.textContent === '1'", 20s));
    page.execute("document.querySelector('.nt-bell').click();");
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('.nt-panel .nt-row')"));
    // The sender attribute keeps Ada's own message out of the match. The doubled backslash reaches
    // the script as a newline escape, so the answer's line break must survive as well.
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.hd-message[data-from=\"team\"] "
                          ".hd-message-body')?.textContent === 'Thanks!\\nFixed in 1.4.2.'",
                          20s))
        << page.execute("return document.body.innerText;");
    settled_pictures_in_both_themes(page, "program-help-desk-thread");

    // A reply, then resolving it.
    ASSERT_NO_FATAL_FAILURE(help_desk_type(page, "#hd-reply-text", "It works now, thank you."));
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".hd-reply", "Send")));
    ASSERT_TRUE(page_says(page,
                          "[...document.querySelectorAll('.hd-message-body')].some((b) => "
                          "b.textContent === 'It works now, thank you.')",
                          20s))
        << help_desk_message_bodies(page);
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".hd-page", "Mark as resolved")));
    // The changed label of the reply button is the sign that the page knows the ticket is
    // resolved.
    ASSERT_TRUE(page_says(page, "(" + button_with_text(".hd-reply", "Send and reopen") + ")", 20s))
        << page.execute("return document.body.innerText;");

    // Four more requests: the desk counts four open.
    for (int n = 2; n <= 5; ++n) {
        // Made through the bridge to spare four trips through the form. With n from 2 to 5 the
        // desk holds five tickets, of which the first is resolved and four are open.
        const json created = invoke_in_page(page, "site_ticket_create",
                                            {{"ticket",
                                              {{"kind", "oneri"},
                                               {"subject", "Idea number " + std::to_string(n)},
                                               {"body", "A longer description of the idea."},
                                               {"transactionId", nullptr},
                                               {"shareable", false}}}});
        ASSERT_EQ(created.at("ok"), true) << created.dump();
    }
    ASSERT_NO_FATAL_FAILURE(help_desk_back_to_desk(page));
    // Resolved tickets keep their row: five rows here, against four in the open count below.
    ASSERT_TRUE(page_says(page, "document.querySelectorAll('.hd-row').length === 5", 20s));
    EXPECT_TRUE(page_says(page,
                          "document.querySelector('.hd-open-count')?.textContent === '4 of 5 open "
                          "at a time.'",
                          5s));
    // The team opens the resolved one again: five open, the most.
    ASSERT_EQ(site.control("/__fake/support", json{{"ticket", ticket}, {"status", "acik"}}), 200);
    // The reopening happened on the site, without the page taking part. Going into another thread
    // and back has the desk shown anew, where the fifth open request must now count.
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('.hd-row-subject')].find("
                                        "(s) => s.textContent === 'Idea number 2')"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.hd-thread-title')", 20s));
    ASSERT_NO_FATAL_FAILURE(help_desk_back_to_desk(page));
    ASSERT_TRUE(
        page_says(page, "(" + button_with_text(".hd-page", "New request") + ")?.disabled", 20s))
        << page.execute("return document.body.innerText;");
    EXPECT_NE(text_of(page, "document.querySelector('.hd-note')").find("You have 5 open requests"),
              std::string::npos);
    settled_pictures_in_both_themes(page, "program-help-desk-desk");

    // The button is disabled by now, so the request goes over the bridge: the refusal must hold
    // without the page's own guard. It comes back as an outcome with ok false, and the code tells
    // this limit apart within the broader kind.
    const json sixth = invoke_in_page(page, "site_ticket_create",
                                      {{"ticket",
                                        {{"kind", "sorun"},
                                         {"subject", "One more"},
                                         {"body", "A sixth request at the limit."},
                                         {"transactionId", nullptr},
                                         {"shareable", false}}}});
    ASSERT_EQ(sixth.at("ok"), false) << sixth.dump();
    EXPECT_EQ(sixth.at("error").at("kind"), "conflict") << sixth.dump();
    EXPECT_EQ(sixth.at("error").at("code"), "acik-sinir") << sixth.dump();
}

} // namespace
} // namespace zuv::testing
