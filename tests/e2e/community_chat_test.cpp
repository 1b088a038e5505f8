// Two members chat in a community of the fake site with slow mode at 30 s, each in a program of
// their own: Ada, the owner, writes twice in a row without being held; Bea finds the first
// message offered as new in My communities and the second arriving by polling, after which My
// communities offers nothing new; Bea reports one of Ada's messages, writes, and the countdown
// holds her second message; Ada deletes one of her fresh messages; and with Ada's window
// minimised her chat asks the site nothing until the window is active again, when Bea's message
// reaches her. Pictures go to ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "page_waits.hpp"
#include "program_fixture.hpp"
#include "site_accounts.hpp"
#include "support/child_process.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/managed_display.hpp"
#include "support/webdriver.hpp"
#include "support/x_window.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr char chat_owner_email[] = "ada@example.com";
constexpr char chat_member_email[] = "bea@example.com";
constexpr char chat_community_name[] = "Lint Circle";

// The Community tab's "My communities", from the tray or its overflow menu, back from a
// community opened there.
void chat_open_my_communities(WebDriverSession& page) {
    ASSERT_NO_FATAL_FAILURE(
        click(page, "document.querySelector('.dk-tab[data-tab=\"community\"]')"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.dk-tray[data-tray=\"community\"]')"));
    const json direct =
        page.execute("const item = [...document.querySelectorAll('.dk-tray-row > .dk-tray-item')]"
                     ".find((i) => i.textContent.includes('My communities'));"
                     "if (item) item.click(); return !!item;");
    if (direct != json(true)) {
        page.execute("document.querySelector('.dk-tray-more').click();");
        ASSERT_NO_FATAL_FAILURE(
            click(page, "[...document.querySelectorAll('[role=\"menuitemcheckbox\"]')]"
                        ".find((i) => i.textContent.includes('My communities'))"));
    }
    // A community opened from the list stays open until its back button is used.
    page.execute("document.querySelector('.cm-page .cm-back')?.click();");
    ASSERT_TRUE(page_says(page, "document.querySelector('.cm-mine .cm-row-name')", 20s))
        << page.execute("return document.body.innerText;");
}

// The community's row in My communities, as a script expression.
std::string chat_row() {
    return "[...document.querySelectorAll('.cm-row')].find((r) => "
           "r.querySelector('.cm-row-name')?.textContent === " +
           js(chat_community_name) + ")";
}

// Opens the community from My communities and its chat section.
void chat_open(WebDriverSession& page) {
    ASSERT_NO_FATAL_FAILURE(chat_open_my_communities(page));
    ASSERT_NO_FATAL_FAILURE(click(page, "(" + chat_row() + ")?.querySelector('.cm-row-name')"));
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('#cm-section-tab-chat')"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.cc-list[role=\"region\"]')", 20s))
        << page.execute("return document.body.innerText;");
}

// Puts `text` into the chat's composer as typing would.
void chat_type(WebDriverSession& page, const std::string& text) {
    ASSERT_TRUE(page_says(page, "document.querySelector('.cc-box')", 20s))
        << page.execute("return document.body.innerText;");
    page.execute("const box = document.querySelector('.cc-box');"
                 "Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value')"
                 ".set.call(box, " +
                 js(text) + "); box.dispatchEvent(new Event('input', {bubbles: true}));");
}

const std::string chat_send_button = button_with_text(".cc-composer", "Send");

std::string chat_says(const std::string& text) {
    return "[...document.querySelectorAll('.cc-messages .cc-text')].some((e) => e.textContent "
           "=== " +
           js(text) + ")";
}

// Writes `text` and waits until the site has confirmed it.
void chat_write(WebDriverSession& page, const std::string& text) {
    ASSERT_NO_FATAL_FAILURE(chat_type(page, text));
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, chat_send_button));
    ASSERT_TRUE(page_says(page,
                          chat_says(text) +
                              " && !document.querySelector('.cc-message[data-pending], "
                              ".cc-message[data-failed]')",
                          20s))
        << page.execute("return document.body.innerText;");
}

TEST(CommunityChatScreen, TwoMembersChatUnderSlowModeAndAMinimisedWindowStopsThePolls) {
    FakeSite site;
    ProgramFolders owner_folders;
    ProgramFolders member_folders;
    ManagedDisplay display{{1600, 900, 40}, owner_folders.root()};
    // Both chats poll at a shorter pace; the test compares the two programs' polls.
    std::map<std::string, std::string> owner_environment =
        with_page_waits(site_environment(owner_folders, site.origin()), message_poll_waits);
    owner_environment.merge(display.environment());
    WebDriverSession ada(built_program("zuv-skills"), owner_environment, owner_folders.root());
    WebDriverSession bea(
        built_program("zuv-skills"),
        with_page_waits(site_environment(member_folders, site.origin()), message_poll_waits),
        member_folders.root());
    ASSERT_TRUE(page_says(ada, "window.__ZUV_SHELL__"));
    ASSERT_TRUE(page_says(bea, "window.__ZUV_SHELL__"));
    ASSERT_NO_FATAL_FAILURE(register_verified(ada, site, "Ada Lovelace", chat_owner_email));
    ASSERT_NO_FATAL_FAILURE(register_verified(bea, site, "Bea Novak", chat_member_email));

    const json created = invoke_in_page(ada, "site_community_create",
                                        {{"community",
                                          {{"name", chat_community_name},
                                           {"slug", "lint-circle"},
                                           {"about", "Configs and rules for linters."},
                                           {"category", nullptr},
                                           {"visibility", "acik"}}}});
    ASSERT_EQ(created.at("ok"), true) << created.dump();
    const std::string community = created.at("value").at("id").get<std::string>();
    ASSERT_EQ(site.control("/__fake/community-chat", json{{"community", community}, {"slow", 30}}),
              200);
    const json joined = invoke_in_page(bea, "site_community_membership",
                                       {{"id", community}, {"action", {{"action", "join"}}}});
    ASSERT_EQ(joined.at("ok"), true) << joined.dump();
    ada.refresh();
    bea.refresh();
    ASSERT_TRUE(page_says(ada, main_frame_shown));
    ASSERT_TRUE(page_says(bea, main_frame_shown));

    // 1. Ada, the owner, writes; My communities offers Bea the new message.
    const std::string welcome = "Welcome to Lint Circle!";
    const std::string configs = "Share your configs here, @bea.";
    ASSERT_NO_FATAL_FAILURE(chat_open(ada));
    ASSERT_NO_FATAL_FAILURE(chat_write(ada, welcome));
    ASSERT_NO_FATAL_FAILURE(chat_open_my_communities(bea));
    const std::string offered = "[...(" + chat_row() +
                                ")?.querySelectorAll('button') ?? []].find((b) => "
                                "b.textContent.trim() === 'New messages')";
    ASSERT_TRUE(page_says(bea, offered, 20s)) << bea.execute("return document.body.innerText;");
    ASSERT_NO_FATAL_FAILURE(click(bea, offered));
    ASSERT_TRUE(page_says(bea, chat_says(welcome), 20s))
        << bea.execute("return document.body.innerText;");

    // Slow mode does not hold the owner: a second message at once.
    EXPECT_FALSE(page_says(ada, "document.querySelector('.cc-hint[data-countdown]')", 0ms));
    ASSERT_NO_FATAL_FAILURE(chat_write(ada, configs));
    EXPECT_FALSE(page_says(ada, "document.querySelector('.cc-hint[data-countdown]')", 0ms))
        << text_of(ada, "document.querySelector('.cc-hint')");

    // 2. The second message reaches Bea's open chat by polling, its mention as a button.
    ASSERT_TRUE(page_says(bea, chat_says(configs), 30s))
        << bea.execute("return document.body.innerText;");
    EXPECT_TRUE(page_says(bea, "document.querySelector('.cc-mention')?.textContent === '@bea'"));
    const std::string chat_path = "/api/communities/" + community + "/chat";
    const auto chat_posts_with = [&](const std::string& part) {
        std::size_t posts = 0;
        for (const LoggedRequest& request : site.requests()) {
            posts += request.method == "POST" && request.path() == chat_path &&
                     request.body.find(part) != std::string::npos;
        }
        return posts;
    };

    // Bea reports Ada's message through the page's report dialog.
    ASSERT_NO_FATAL_FAILURE(click(bea, button_named("Report the message from Ada Lovelace")));
    ASSERT_TRUE(page_says(bea, "document.querySelector('dialog[open] input[value=\"spam\"]')"));
    bea.execute("document.querySelector('dialog[open] input[value=\"spam\"]').click();");
    ASSERT_NO_FATAL_FAILURE(click_enabled(bea, button_with_text("dialog[open]", "Send report")));
    ASSERT_TRUE(page_says(bea, "!document.querySelector('dialog[open]')", 10s))
        << bea.execute("return document.querySelector('dialog[open]')?.innerText;");
    EXPECT_EQ(chat_posts_with("\"sikayet\""), 1U);
    const auto read_marks = [&] { return chat_posts_with("\"okundu\""); };
    // Her read marks: the first load and the poll that brought the second message.
    ASSERT_TRUE(eventually([&] { return read_marks() >= 2; }, 10s)) << read_marks();
    ASSERT_NO_FATAL_FAILURE(chat_open_my_communities(bea));
    ASSERT_TRUE(page_says(bea, chat_row(), 20s));
    EXPECT_FALSE(page_says(bea, offered, 0ms)) << text_of(bea, chat_row());

    // 3. Bea writes; the countdown holds her second message.
    ASSERT_NO_FATAL_FAILURE(click(bea, "(" + chat_row() + ")?.querySelector('.cm-row-name')"));
    ASSERT_NO_FATAL_FAILURE(click(bea, "document.querySelector('#cm-section-tab-chat')"));
    ASSERT_NO_FATAL_FAILURE(chat_write(bea, "Thanks Ada! Mine is below."));
    ASSERT_TRUE(page_says(bea, "document.querySelector('.cc-hint[data-countdown]')", 10s))
        << text_of(bea, "document.querySelector('.cc-hint')");
    EXPECT_TRUE(text_of(bea, "document.querySelector('.cc-hint')")
                    .starts_with("Slow mode is on. Your next message can go in 0:"))
        << text_of(bea, "document.querySelector('.cc-hint')");
    ASSERT_NO_FATAL_FAILURE(chat_type(bea, "And one more thing"));
    EXPECT_TRUE(page_says(bea, "(" + chat_send_button + ")?.disabled === true", 0ms));
    bea.execute("(" + chat_send_button + ").click();");
    EXPECT_FALSE(page_says(bea, chat_says("And one more thing"), 0ms));
    bea.execute("document.querySelector('.cc-hint').scrollIntoView({block: 'end'});");
    settled_picture(bea, "program-community-chat-slow-mode-light");
    ASSERT_NO_FATAL_FAILURE(switch_theme(bea, true));
    settled_picture(bea, "program-community-chat-slow-mode-dark");

    // 4. Ada deletes her first message, still under two minutes old.
    const std::string welcome_message = "[...document.querySelectorAll('.cc-message')].find((m) => "
                                        "m.querySelector('.cc-text')?.textContent === " +
                                        js(welcome) + ")";
    ASSERT_NO_FATAL_FAILURE(
        click(ada, "(" + welcome_message +
                       ")?.querySelector('button[aria-label=\"Delete your message\"]')"));
    ASSERT_NO_FATAL_FAILURE(click_enabled(ada, button_with_text(".cc-question", "Delete")));
    ASSERT_TRUE(page_says(ada, "!(" + chat_says(welcome) + ")", 10s))
        << ada.execute("return document.body.innerText;");
    EXPECT_TRUE(page_says(ada, chat_says(configs), 0ms));
    EXPECT_EQ(chat_posts_with("\"sil\""), 1U);

    // 5. The polls of each program, told apart by the session cookie of its first message. Bea's
    // answer reaches Ada once her window is active again.
    std::optional<std::string> ada_cookie;
    std::optional<std::string> bea_cookie;
    for (const LoggedRequest& request : site.requests()) {
        if (request.method != "POST" || request.path() != chat_path) {
            continue;
        }
        if (request.body.find(welcome) != std::string::npos) {
            ada_cookie = request.header("Cookie");
        } else if (request.body.find("Thanks Ada!") != std::string::npos) {
            bea_cookie = request.header("Cookie");
        }
    }
    ASSERT_TRUE(ada_cookie.has_value() && bea_cookie.has_value());
    ASSERT_NE(*ada_cookie, *bea_cookie);
    const auto polls_of = [&](const std::string& cookie) {
        std::size_t polls = 0;
        for (const LoggedRequest& request : site.requests()) {
            polls += request.method == "GET" && request.path() == chat_path &&
                     request.header("Cookie") == cookie;
        }
        return polls;
    };
    const XWindow window = XWindow::find(display, "ZUV skills");
    ada.execute("window.__ZUV_SHELL__.window.minimize(); return null;");
    ASSERT_TRUE(page_says(ada, "document.visibilityState === 'hidden'", 10s));
    // Both chats poll at one pace. Ada's count is taken once two of Bea's intervals have passed
    // since the window was hidden, so that a poll Ada sent just before has reached the site; two
    // more of Bea's polls then span more than one of Ada's intervals.
    const std::size_t bea_hidden = polls_of(*bea_cookie);
    ASSERT_TRUE(eventually([&] { return polls_of(*bea_cookie) >= bea_hidden + 2; }, 30s));
    const std::size_t ada_hidden = polls_of(*ada_cookie);
    const std::size_t bea_before = polls_of(*bea_cookie);
    ASSERT_TRUE(eventually([&] { return polls_of(*bea_cookie) >= bea_before + 2; }, 30s));
    EXPECT_EQ(polls_of(*ada_cookie), ada_hidden);
    window.press_keys({"shift"});
    ASSERT_TRUE(page_says(ada, "document.visibilityState === 'visible'", 10s));
    EXPECT_TRUE(eventually([&] { return polls_of(*ada_cookie) > ada_hidden; }, 5s))
        << "no poll once the window was active again";
    ASSERT_TRUE(page_says(ada, chat_says("Thanks Ada! Mine is below."), 30s))
        << ada.execute("return document.body.innerText;");
    settled_picture(ada, "program-community-chat-owner-light");

    ASSERT_NO_FATAL_FAILURE(switch_theme(ada, true));
    settled_picture(ada, "program-community-chat-owner-dark");
}

} // namespace
} // namespace zuv::testing
