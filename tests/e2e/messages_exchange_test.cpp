// Two accounts of the fake site write to each other in the real program: Ada opens Bea's
// profile and sends a first message, which lands in Bea's request box; Bea accepts and
// answers; Ada finds the answer in her inbox, and the bell's messages count drops once she has
// read it. Pictures go to ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "page_waits.hpp"
#include "program_fixture.hpp"
#include "site_accounts.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/managed_display.hpp"
#include "support/webdriver.hpp"
#include "support/x_window.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Both tests use these addresses, each against a FakeSite of its own, so the accounts of one test
// don't exist in the other. In the first test the address is also what brings the program back to
// an account registered earlier.
constexpr char messages_ada_email[] = "ada@example.com";
constexpr char messages_bea_email[] = "bea@example.com";

// Opens the account menu, then clicks the first item whose trimmed text matches. `pattern` goes
// unescaped into a JavaScript regular expression literal, so a slash in it would end the literal
// early. The match is not anchored by itself: "^People$" demands the whole label, while
// "^Messages" also accepts text after the word. A fatal failure here only leaves this function, so
// callers wrap it in ASSERT_NO_FATAL_FAILURE.
void choose_account_item(WebDriverSession& page, const std::string& pattern) {
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('.dk-account-trigger')"));
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=\"menuitem\"]')]"
                                        ".find((i) => /" +
                                            pattern + "/.test(i.textContent.trim()))"));
}

// Builds a JavaScript expression for the page to evaluate, not an element. The name must equal the
// row's name exactly, and the expression yields undefined while no such row is listed.
std::string row_of(const std::string& name) {
    return "[...document.querySelectorAll('.pm-row-open')].find((r) => "
           "r.querySelector('.pm-row-name')?.textContent === " +
           js(name) + ")";
}

// Types `text` into the open view's composer and sends it with its button.
void write_and_send(WebDriverSession& page, const std::string& text) {
    // The script below uses the box without a null check, so it may run only once a composer that
    // isn't disabled is in the page.
    ASSERT_TRUE(page_says(page, "document.querySelector('.pm-composer-box:not([disabled])')", 20s))
        << page.execute("return document.body.innerText;");
    // The value is set through the prototype's own setter because a framework such as React puts
    // its own setter on the element to track changes; a plain assignment would make the input
    // event look like no change. The event must bubble to reach listeners placed higher in the
    // page.
    page.execute("const box = document.querySelector('.pm-composer-box');"
                 "Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value')"
                 ".set.call(box, " +
                 js(text) + "); box.dispatchEvent(new Event('input', {bubbles: true}));");
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".pm-composer", "Send")));
}

// Looks only at entries of the conversation, so the same text in a row's preview doesn't count.
// The whole text must be equal.
std::string entry_says(const std::string& text) {
    return "[...document.querySelectorAll('.pm-entry-text')].some((e) => e.textContent === " +
           js(text) + ")";
}

TEST(MessagesExchange, AFirstMessageWaitsAsARequestIsAcceptedAndAnswered) {
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    // The commands below go through the shell's bridge, so it has to be in the page first.
    ASSERT_TRUE(page_says(page, "window.__ZUV_SHELL__"));
    // Bea is registered first and signed out again, which leaves the program in Ada's session for
    // the first message.
    ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Bea Novak", messages_bea_email));
    ASSERT_EQ(invoke_in_page(page, "site_logout").at("ok"), true);
    ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Ada Lovelace", messages_ada_email));
    // The accounts were made by bridge commands, not through the page's forms; reloading starts
    // the page with the session now stored.
    page.refresh();
    ASSERT_TRUE(page_says(page, main_frame_shown));

    // Ada writes to Bea from her profile; they are not connected, so it is a request.
    ASSERT_NO_FATAL_FAILURE(choose_account_item(page, "^People$"));
    ASSERT_NO_FATAL_FAILURE(
        click(page, "document.querySelector('.pp-card-open[aria-label=\"Bea Novak, open "
                    "profile\"]')"));
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".pp-profile-actions", "Message")));
    ASSERT_TRUE(page_says(page, "document.querySelector('.pm-draft')", 20s));
    ASSERT_NO_FATAL_FAILURE(write_and_send(page, "Hello Bea, I liked your agents."));
    ASSERT_TRUE(page_says(page, entry_says("Hello Bea, I liked your agents."), 20s))
        << page.execute("return document.body.innerText;");
    settled_picture(page, "program-messages-first-light");

    // Bea finds it in her request box, accepts and answers.
    ASSERT_NO_FATAL_FAILURE(sign_in_as(page, messages_bea_email));
    ASSERT_NO_FATAL_FAILURE(choose_account_item(page, "^Messages"));
    // Matched by its beginning, so text after the word, such as a count, doesn't matter.
    ASSERT_NO_FATAL_FAILURE(click(page,
                                  "[...document.querySelectorAll('[role=\"tab\"]')].find((t) => "
                                  "t.textContent.startsWith('Requests'))"));
    ASSERT_NO_FATAL_FAILURE(click(page, row_of("Ada Lovelace")));
    ASSERT_TRUE(page_says(page, "document.querySelector('.pm-request')", 20s))
        << page.execute("return document.body.innerText;");
    settled_picture(page, "program-messages-request-light");
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".pm-request", "Accept")));
    ASSERT_NO_FATAL_FAILURE(write_and_send(page, "Thanks Ada! Happy to talk."));
    // The entry can be on screen while it is still pending. Waiting for the pending mark to go
    // keeps the account switch below from overtaking the send.
    ASSERT_TRUE(page_says(page,
                          entry_says("Thanks Ada! Happy to talk.") +
                              " && !document.querySelector('.pm-entry-pending')",
                          20s))
        << page.execute("return document.body.innerText;");

    // Ada sees the answer as unread, and the bell's messages count drops once she reads it.
    ASSERT_NO_FATAL_FAILURE(sign_in_as(page, messages_ada_email));
    ASSERT_NO_FATAL_FAILURE(choose_account_item(page, "^Messages"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.pm-row-unread')", 20s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(text_of(page, "document.querySelector('.pm-row-unread .pm-row-preview')"),
              "Thanks Ada! Happy to talk.");
    // The bell counts the unread conversation with the rest of what is unread.
    const std::string bell_count =
        "Number(document.querySelector('.nt-bell .nt-count')?.textContent ?? 0)";
    // The count is read only after it has reached 1. A missing badge counts as 0, and with 0 as
    // the starting value the later "less than" check could never hold.
    ASSERT_TRUE(page_says(page, bell_count + " >= 1", 20s))
        << page.execute("return document.body.innerText;");
    const int bell_before = page.execute("return " + bell_count + ";").get<int>();
    ASSERT_NO_FATAL_FAILURE(click(page, row_of("Bea Novak")));
    ASSERT_TRUE(page_says(page, entry_says("Thanks Ada! Happy to talk."), 20s));
    ASSERT_TRUE(page_says(page, "!document.querySelector('.pm-row-unread')", 20s));
    // Only a drop is asked for, as other unread things may be counted too: from 3, a 2 is enough;
    // from 1, the badge has to vanish and read as 0.
    EXPECT_TRUE(page_says(page, bell_count + " < " + std::to_string(bell_before), 20s))
        << "the bell still counts "
        << text_of(page, "document.querySelector('.nt-bell .nt-count')");
    // The page's marks could change without the site knowing, so the site is asked for its own
    // count as well.
    const json counts = invoke_in_page(page, "site_notifications");
    ASSERT_EQ(counts.at("ok"), true) << counts.dump();
    EXPECT_EQ(counts.at("value").at("dm"), 0) << counts.dump();
    settled_picture(page, "program-messages-inbox-light");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, "program-messages-inbox-dark");
}

// Ada's program shows the open conversation while Bea, in a program of her own, answers: the
// answer arrives by polling; with Ada's window minimised, an answer waits until the window is
// active again.
TEST(MessagesExchange, AnAnswerArrivesInTheOpenConversationByPolling) {
    // Separate folders keep the two sessions apart, so both people stay signed in at once against
    // the one site.
    FakeSite site;
    ProgramFolders ada_folders;
    ProgramFolders bea_folders;
    ManagedDisplay display{{1600, 900, 40}, ada_folders.root()};
    std::map<std::string, std::string> ada_environment =
        with_page_waits(site_environment(ada_folders, site.origin()), message_poll_waits);
    // Merging a map keeps the entries already there, so a key set above wins over the display's.
    // Only Ada's program gets this display, which leaves Bea's window out of the search by title
    // below.
    ada_environment.merge(display.environment());
    WebDriverSession ada(built_program("zuv-skills"), ada_environment, ada_folders.root());
    WebDriverSession bea(built_program("zuv-skills"), site_environment(bea_folders, site.origin()),
                         bea_folders.root());
    ASSERT_TRUE(page_says(ada, "window.__ZUV_SHELL__"));
    ASSERT_TRUE(page_says(bea, "window.__ZUV_SHELL__"));
    std::string bea_id;
    // Bea's id is kept because the send command below addresses her by it.
    ASSERT_NO_FATAL_FAILURE(register_verified(bea, site, "Bea Novak", messages_bea_email, &bea_id));
    ASSERT_NO_FATAL_FAILURE(register_verified(ada, site, "Ada Lovelace", messages_ada_email));
    const json first =
        invoke_in_page(ada, "site_messages_send", {{"to", bea_id}, {"text", "Hello Bea"}});
    ASSERT_EQ(first.at("ok"), true) << first.dump();
    const std::int64_t conversation = first.at("value").at("conversation").get<std::int64_t>();
    // Bea accepts by command before any answer, so the conversation is no longer a request when
    // she replies to the same id.
    const json accepted =
        invoke_in_page(bea, "site_messages_act", {{"id", conversation}, {"action", "kabul"}});
    ASSERT_EQ(accepted.at("ok"), true) << accepted.dump();

    ada.refresh();
    ASSERT_TRUE(page_says(ada, main_frame_shown));
    ASSERT_NO_FATAL_FAILURE(choose_account_item(ada, "^Messages"));
    ASSERT_NO_FATAL_FAILURE(click(ada, row_of("Bea Novak")));
    // The conversation must be open before Bea answers; otherwise the answer could come with its
    // first load and prove nothing about polling.
    ASSERT_TRUE(page_says(ada, entry_says("Hello Bea"), 20s));

    const json answer = invoke_in_page(bea, "site_messages_reply",
                                       {{"id", conversation}, {"text", "Hi Ada, got it."}});
    ASSERT_EQ(answer.at("ok"), true) << answer.dump();
    // Nothing is done in Ada's page after the reply, so the entry can appear only by the page's
    // own doing.
    ASSERT_TRUE(page_says(ada, entry_says("Hi Ada, got it."), 30s))
        << ada.execute("return document.body.innerText;");

    // Looked up while the window is still on screen; the same handle serves to reach it once
    // minimised.
    const XWindow window = XWindow::find(display, "ZUV skills");
    ada.execute("window.__ZUV_SHELL__.window.minimize(); return null;");
    // Bea's next answer waits for this, or a poll made while the page was still visible could
    // fetch it.
    ASSERT_TRUE(page_says(ada, "document.visibilityState === 'hidden'", 10s));
    const json later = invoke_in_page(bea, "site_messages_reply",
                                      {{"id", conversation}, {"text", "Still there?"}});
    ASSERT_EQ(later.at("ok"), true) << later.dump();
    // Shift alone types nothing, so the page's content stays as it was.
    window.press_keys({"shift"});
    ASSERT_TRUE(page_says(ada, "document.visibilityState === 'visible'", 10s));
    EXPECT_TRUE(page_says(ada, entry_says("Still there?"), 10s))
        << ada.execute("return document.body.innerText;");
}

} // namespace
} // namespace zuv::testing
