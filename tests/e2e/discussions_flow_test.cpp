// A signed-in user of the fake site writes in the site-wide discussions of the real program:
// posts a topic through the new-topic dialog, replies in its thread with Ctrl+Enter and votes
// on the topic and the reply; the site holds all of it, so after the page starts again the
// thread lists the reply and both votes. A notification linking to the topic opens it from
// another screen, and the skill comments list a comment left on a skill. Pictures of the list,
// the open thread and the skill comments in both themes go to ZUV_SCREENSHOT_DIR when it is set.
// Then, in a community she founds, she posts a topic from its Topics tab, replies and votes; after
// the page starts again the community's list shows her vote pressed.

#include <chrono>
#include <map>
#include <optional>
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

constexpr char discussions_email[] = "ada@example.com";
constexpr char discussions_title[] = "Two agents on one repository";
constexpr char community_topic_title[] = "Friday review checklist";

// Sets the value of a text field as typing would, so that the page's own handlers see it.
void type_into(WebDriverSession& page, const std::string& element, const std::string& text) {
    page.execute("const field = " + element +
                 ";"
                 "const proto = field instanceof HTMLTextAreaElement ? "
                 "HTMLTextAreaElement.prototype : HTMLInputElement.prototype;"
                 "Object.getOwnPropertyDescriptor(proto, 'value').set.call(field, " +
                 js(text) +
                 ");"
                 "field.dispatchEvent(new Event('input', {bubbles: true})); return null;");
}

void press_send_keys(WebDriverSession& page, const std::string& element) {
    page.execute(element +
                 ".dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', ctrlKey: true, "
                 "bubbles: true})); return null;");
}

// The community tab at its section `name`, once the section's list has loaded.
void open_discussion_section(WebDriverSession& page, const std::string& name,
                             const std::string& loaded) {
    ASSERT_NO_FATAL_FAILURE(
        click(page, "document.querySelector('.dk-tab[data-tab=\"community\"]')"));
    ASSERT_TRUE(
        page_says(page, "document.querySelector('.dk-tray[data-tray=\"community\"]')", 10s));
    page.execute("const direct = [...document.querySelectorAll('.dk-tray-row > .dk-tray-item')]"
                 ".find((item) => item.textContent.trim() === " +
                 js(name) +
                 ");"
                 "if (direct) direct.click(); else document.querySelector('.dk-tray-more').click();"
                 "return null;");
    page.execute("const item = [...document.querySelectorAll('[role=\"menuitemcheckbox\"]')]"
                 ".find((i) => i.textContent.trim() === " +
                 js(name) + "); if (item) item.click(); return null;");
    ASSERT_TRUE(page_says(page, loaded, 20s)) << page.execute("return document.body.innerText;");
}

std::string topic_row(const std::string& id) {
    return "document.querySelector('.dc-topic[data-topic=' + " + js("\"" + id + "\"") + " + ']')";
}

std::string thread_of(const std::string& id) {
    return "document.querySelector('.dc-thread[data-thread=' + " + js("\"" + id + "\"") + " + ']')";
}

// Fills the open new-topic dialog, posts it and waits for the hub's flash `said`.
void post_from_composer(WebDriverSession& page, const std::string& title, const std::string& text,
                        const std::string& said) {
    type_into(page,
              "document.querySelector('dialog[open] .dc-composer-form input[maxlength=\"160\"]')",
              title);
    type_into(page, "document.querySelector('dialog[open] .dc-composer-form textarea')", text);
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text("dialog[open]", "Post topic")));
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.cm-flash')?.textContent === " + js(said) +
                              " && !document.querySelector('dialog[open]')",
                          20s))
        << page.execute("return document.body.innerText;");
}

// In the open thread of topic `id`: a reply with Ctrl+Enter, then the vote on the topic.
void reply_and_vote(WebDriverSession& page, const std::string& id, const std::string& text) {
    const std::string area = thread_of(id) + "?.querySelector('textarea')";
    ASSERT_TRUE(page_says(page, area, 20s)) << page.execute("return document.body.innerText;");
    type_into(page, area, text);
    press_send_keys(page, area);
    ASSERT_TRUE(page_says(
        page, thread_of(id) + "?.querySelector('.dc-local-replies .dc-reply[data-state=\"sent\"]')",
        20s))
        << page.execute("return document.body.innerText;");
    const std::string vote = topic_row(id) + "?.querySelector('.dc-vote')";
    ASSERT_NO_FATAL_FAILURE(click(page, vote));
    ASSERT_TRUE(page_says(page,
                          vote + "?.getAttribute('aria-pressed') === 'true' && !" + topic_row(id) +
                              "?.querySelector('.dc-vote[aria-busy]')",
                          20s));
}

// The Topics tab of the listed community `name`, once its list has loaded.
void open_community_topics(WebDriverSession& page, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(
        open_discussion_section(page, "Communities", "document.querySelector('.cm-card')"));
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('.cm-card')].find((c) => "
                                        "c.textContent.includes(" +
                                            js(name) + "))"));
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.cm-section[data-section=\"topics\"] "
                          ".dc-list .ui-empty-title, .cm-section[data-section=\"topics\"] "
                          ".dc-topic')",
                          20s))
        << page.execute("return document.body.innerText;");
}

TEST(DiscussionsFlow, PostsRepliesAndVotesAndOpensATopicFromANotification) {
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_TRUE(page_says(page, "window.__ZUV_SHELL__"));
    ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Ada Lovelace", discussions_email));
    // A comment on a skill, for the skill comments list.
    const json commented = invoke_in_page(page, "site_comment_create",
                                          {{"comment",
                                            {{"target", "zuv-live:pdf-tools"},
                                             {"text", "Handles big files well."},
                                             {"kind", nullptr},
                                             {"parent", nullptr}}}});
    ASSERT_EQ(commented.at("ok"), true) << commented.dump();
    page.refresh();
    ASSERT_TRUE(page_says(page, main_frame_shown));
    ASSERT_NO_FATAL_FAILURE(open_discussion_section(
        page, "Discussions",
        "document.querySelector('.dc-list .ui-empty-title, .dc-list .dc-topic')"));

    // A new topic through the dialog, in the Ideas channel.
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".cm-head", "New topic")));
    ASSERT_TRUE(page_says(page, "document.querySelector('dialog[open] .dc-composer-form')", 10s));
    page.execute("document.querySelector('dialog[open] input[type=\"radio\"][value=\"fikir\"]')"
                 ".click(); return null;");
    ASSERT_NO_FATAL_FAILURE(
        post_from_composer(page, discussions_title,
                           "Both write to the same skills folder.\nHow do you keep them apart?",
                           "Your topic is posted in Ideas."));
    const json mine = invoke_in_page(page, "site_my_topics", json::object());
    ASSERT_EQ(mine.at("ok"), true) << mine.dump();
    ASSERT_EQ(mine.at("value").size(), 1U) << mine.dump();
    const std::string topic_id = mine.at("value")[0].at("id").get<std::string>();
    EXPECT_EQ(mine.at("value")[0].at("channel"), "fikir");
    // The posted topic is open, first on the list.
    ASSERT_TRUE(page_says(page, thread_of(topic_id), 20s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(page.execute("return document.querySelector('.dc-topic').dataset.topic;"), topic_id);

    // A reply with Ctrl+Enter, then the votes on the topic and on the reply.
    ASSERT_NO_FATAL_FAILURE(
        reply_and_vote(page, topic_id, "Give each agent its own folder.\nIt worked for me."));
    settled_picture(page, "program-discussions-thread-light");

    // The page starts again: the site lists the topic with the reply and the vote.
    page.refresh();
    ASSERT_TRUE(page_says(page, main_frame_shown));
    ASSERT_NO_FATAL_FAILURE(open_discussion_section(page, "Discussions", topic_row(topic_id)));
    EXPECT_EQ(text_of(page, topic_row(topic_id) + "?.querySelector('.dc-vote-count')"), "1");
    EXPECT_EQ(text_of(page, topic_row(topic_id) + "?.querySelector('.dc-count')"), "1 reply");
    ASSERT_NO_FATAL_FAILURE(click(page, topic_row(topic_id) + "?.querySelector('.dc-topic-open')"));
    ASSERT_TRUE(
        page_says(page, thread_of(topic_id) + "?.querySelector('.dc-replies .dc-text')", 20s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(text_of(page, thread_of(topic_id) + "?.querySelector('.dc-replies .dc-text')"),
              "Give each agent its own folder.\nIt worked for me.");
    const std::string reply_vote = thread_of(topic_id) + "?.querySelector('.dc-replies .dc-vote')";
    ASSERT_NO_FATAL_FAILURE(click(page, reply_vote));
    ASSERT_TRUE(page_says(page,
                          reply_vote + "?.getAttribute('aria-pressed') === 'true' && !" +
                              thread_of(topic_id) + "?.querySelector('.dc-vote[aria-busy]')",
                          20s));
    EXPECT_EQ(text_of(page, reply_vote + "?.querySelector('.dc-vote-count')"), "1");
    settled_picture(page, "program-discussions-list-light");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, "program-discussions-list-dark");

    // The skill comments list the comment on the skill.
    ASSERT_NO_FATAL_FAILURE(open_discussion_section(
        page, "Skill comments", "document.querySelector('.dc-comment .dc-reference')"));
    EXPECT_EQ(text_of(page, "document.querySelector('.dc-comment .dc-reference')"),
              "on zuv-live:pdf-tools");
    settled_picture(page, "program-skill-comments-dark");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, false));
    settled_picture(page, "program-skill-comments-light");

    // A notification linking to the topic opens it in the discussions from another screen.
    ASSERT_TRUE(site.notify(discussions_email, "yanit", "Bea answered your topic.",
                            "https://zuvskills.example/community?topic=" + topic_id));
    page.refresh();
    ASSERT_TRUE(page_says(page, main_frame_shown));
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.nt-bell')?.getAttribute('aria-label') === "
                          "'Notifications, 1 unread'",
                          20s));
    page.execute("document.querySelector('.nt-bell').click(); return null;");
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('.nt-panel .nt-row')].find("
                                        "(row) => row.textContent.includes('Bea answered'))"));
    ASSERT_TRUE(
        page_says(page, thread_of(topic_id) + "?.querySelector('.dc-replies .dc-text')", 20s))
        << page.execute("return document.body.innerText;");
    settled_picture(page, "program-discussions-topic-from-notification-light");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, "program-discussions-thread-dark");

    // The site saw one topic, one reply on it and the two votes.
    int created_topics = 0;
    int votes = 0;
    std::optional<json> reply;
    for (const LoggedRequest& request : site.requests()) {
        if (request.method != "POST") {
            continue;
        }
        if (request.path() == "/api/konular") {
            const json body = json::parse(request.body);
            if (body.contains("action") && body.at("action") == "oy") {
                ++votes;
            } else if (!body.contains("action")) {
                ++created_topics;
            }
        } else if (request.path() == "/api/comments") {
            const json body = json::parse(request.body);
            if (body.value("skill", "") == "konu:" + topic_id) {
                reply = body;
            }
        } else if (request.path().ends_with("/vote")) {
            ++votes;
        }
    }
    EXPECT_EQ(created_topics, 1);
    EXPECT_EQ(votes, 2);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->value("text", ""), "Give each agent its own folder.\nIt worked for me.");

    // In a community of her own, from its Topics tab: a topic, a reply on it and a vote, which
    // the community's list shows pressed once the page starts again.
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, false));
    const json founded = invoke_in_page(page, "site_community_create",
                                        {{"community",
                                          {{"name", "Review Night"},
                                           {"slug", "review-night"},
                                           {"about", "Agents that review code."},
                                           {"category", "kod"},
                                           {"visibility", "acik"}}}});
    ASSERT_EQ(founded.at("ok"), true) << founded.dump();
    const std::string community_id = founded.at("value").at("id").get<std::string>();
    ASSERT_NO_FATAL_FAILURE(open_community_topics(page, "Review Night"));
    ASSERT_NO_FATAL_FAILURE(click(page, button_with_text(".cm-topics-head", "New topic")));
    ASSERT_TRUE(page_says(page, "document.querySelector('dialog[open] .dc-composer-form')", 10s));
    ASSERT_NO_FATAL_FAILURE(post_from_composer(page, community_topic_title,
                                               "Which checks run before the review?",
                                               "Your topic is posted in Review Night."));
    const json listed =
        invoke_in_page(page, "site_community_topics",
                       {{"id", community_id}, {"q", nullptr}, {"sort", nullptr}, {"page", 1}});
    ASSERT_EQ(listed.at("ok"), true) << listed.dump();
    ASSERT_EQ(listed.at("value").at("items").size(), 1U) << listed.dump();
    const std::string community_topic = listed.at("value").at("items")[0].at("id");
    // The posted topic is open, first on the community's list.
    ASSERT_TRUE(page_says(page, thread_of(community_topic), 20s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(page.execute("return document.querySelector('.cm-topics .dc-topic').dataset.topic;"),
              community_topic);
    ASSERT_NO_FATAL_FAILURE(reply_and_vote(page, community_topic, "Lint, then the tests."));
    const std::string community_vote = topic_row(community_topic) + "?.querySelector('.dc-vote')";

    page.refresh();
    ASSERT_TRUE(page_says(page, main_frame_shown));
    ASSERT_NO_FATAL_FAILURE(open_community_topics(page, "Review Night"));
    ASSERT_TRUE(page_says(page, topic_row(community_topic), 20s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(page.execute("return " + community_vote + "?.getAttribute('aria-pressed');"), "true");
    EXPECT_EQ(text_of(page, community_vote + "?.querySelector('.dc-vote-count')"), "1");
    EXPECT_EQ(text_of(page, topic_row(community_topic) + "?.querySelector('.dc-count')"),
              "1 reply");
    ASSERT_NO_FATAL_FAILURE(
        click(page, topic_row(community_topic) + "?.querySelector('.dc-topic-open')"));
    ASSERT_TRUE(page_says(
        page, thread_of(community_topic) + "?.querySelector('.dc-replies .dc-text')", 20s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(text_of(page, thread_of(community_topic) + "?.querySelector('.dc-replies .dc-text')"),
              "Lint, then the tests.");
    settled_pictures_in_both_themes(page, "program-community-topics-thread");
}

} // namespace
} // namespace zuv::testing
