// Two accounts of the fake site in the real program's Manage tab. Ada founds a community that
// admits on approval and invites Bea by her id from the Members section; Bea accepts the
// invitation from the community page. Ada makes Bea a moderator, who starts with the first
// four permissions. Bea then finds the Manage tab with only the Members section those bits
// open. Bea writes in the chat, and Ada, as the owner, deletes the message from it. Ada posts a
// topic, which Bea, with the topics bit, pins, closes to replies and deletes from the topic list.
// A second check goes on with pictures: Ada edits the details and uploads a cover, then, in a
// start without the driver, chooses the avatar in GTK's file chooser by hand; the header shows
// it, Bea, a moderator, pins Ada's topic, and Ada's log lists the pin and both pictures.
// Pictures go to ZUV_SCREENSHOT_DIR when it is set.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "community_steps.hpp"
#include "entry_page.hpp"
#include "hand_clicks.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "screen_picture.hpp"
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

constexpr char manage_tab_ada[] = "ada@example.com";
constexpr char manage_tab_bea[] = "bea@example.com";

// Opens the hub's Communities section and the listed community `name` in it.
void manage_tab_open_community(WebDriverSession& page, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(open_community_section(page, "Communities"));
    ASSERT_NO_FATAL_FAILURE(open_listed_community(page, name));
}

// Whether the community page has the Manage tab.
constexpr const char* manage_tab_shown =
    "[...document.querySelectorAll('[role=\"tablist\"][aria-label=\"Community sections\"] "
    "[role=\"tab\"]')].some((t) => t.textContent.trim() === 'Manage')";

// The community page's tab names, joined by "|".
std::string manage_tab_names(WebDriverSession& page) {
    const json names = page.execute(
        "return [...document.querySelectorAll('[role=\"tablist\"][aria-label=\"Community "
        "sections\"] [role=\"tab\"]')].map((t) => t.textContent.trim()).join('|');");
    return names.is_string() ? names.get<std::string>() : "";
}

// Opens the Manage tab and, when the frame offers a choice, its Members section.
void manage_tab_open_members(WebDriverSession& page) {
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=\"tab\"]')].find("
                                        "(t) => t.textContent.trim() === 'Manage')"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.mg-frame')", 20s))
        << page.execute("return document.body.innerText;");
    page.execute("[...document.querySelectorAll('[aria-label=\"Management sections\"] button')]"
                 ".find((b) => b.textContent.trim() === 'Members')?.click();");
    ASSERT_TRUE(
        page_says(page, "document.querySelector('[role=\"region\"][aria-label=\"Members\"]')", 20s))
        << page.execute("return document.body.innerText;");
}

// Types `value` into the field labelled `label` and sends its form.
void manage_tab_submit(WebDriverSession& page, const std::string& label, const std::string& value) {
    const std::string field = "[...document.querySelectorAll('.mg-frame label')].find((l) => "
                              "l.textContent.trim() === " +
                              js(label) + ")?.control";
    ASSERT_TRUE(page_says(page, field + " && !" + field + ".disabled", 20s))
        << page.execute("return document.body.innerText;");
    page.execute("const input = " + field +
                 ";"
                 "const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "
                 "'value').set;"
                 "set.call(input, " +
                 js(value) +
                 ");"
                 "input.dispatchEvent(new Event('input', {bubbles: true}));"
                 "input.form.requestSubmit();");
}

// The topic row titled `title` in the community's topic list, as a script expression.
std::string manage_tab_topic_row(const std::string& title) {
    return "[...document.querySelectorAll('.dc-topic')].find((t) => "
           "t.querySelector('.dc-topic-title')?.textContent.trim() === " +
           js(title) + ")";
}

// Clicks the topic moderation button `label` and waits for its note `said`.
void manage_tab_moderate_topic(WebDriverSession& page, const std::string& label,
                               const std::string& said) {
    ASSERT_NO_FATAL_FAILURE(click_enabled(
        page, button_with_text("[role=\"group\"][aria-label=\"Moderate this topic\"]", label)));
    ASSERT_TRUE(page_says(
        page, "document.querySelector('.mg-topic-actions .mg-note')?.textContent === " + js(said),
        20s))
        << page.execute("return document.body.innerText;");
}

std::string manage_tab_says(const std::string& text) {
    return "[...document.querySelectorAll('.mg-note')].some((n) => n.textContent === " + js(text) +
           ")";
}

// Makes the member `id` a moderator from the Members section; they start with the first four
// permissions.
void manage_tab_add_moderator(WebDriverSession& page, const std::string& id) {
    ASSERT_NO_FATAL_FAILURE(manage_tab_open_members(page));
    ASSERT_NO_FATAL_FAILURE(manage_tab_submit(page, "Add a moderator", id));
    ASSERT_TRUE(page_says(
        page, manage_tab_says("@" + id + " is now a moderator with the first four permissions."),
        20s))
        << page.execute("return document.body.innerText;");
}

TEST(CommunityManage, OwnerInvitesAndPromotesASecondAccountWhoSeesOnlyItsSections) {
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_TRUE(page_says(page, "window.__ZUV_SHELL__"));

    std::string bea_id;
    ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Bea Novak", manage_tab_bea, &bea_id));
    ASSERT_EQ(invoke_in_page(page, "site_logout").at("ok"), true);
    ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Ada Lovelace", manage_tab_ada));
    const json created = invoke_in_page(page, "site_community_create",
                                        {{"community",
                                          {{"name", "Crew Room"},
                                           {"slug", "crew-room"},
                                           {"about", "Agents that keep the build green."},
                                           {"category", "kod"},
                                           {"visibility", "onayli"}}}});
    ASSERT_EQ(created.at("ok"), true) << created.dump();
    page.refresh();
    ASSERT_TRUE(page_says(page, main_frame_shown));

    // Ada, the owner, has every section; she invites Bea by her id.
    ASSERT_NO_FATAL_FAILURE(manage_tab_open_community(page, "Crew Room"));
    ASSERT_TRUE(page_says(page, manage_tab_shown, 20s)) << manage_tab_names(page);
    ASSERT_NO_FATAL_FAILURE(manage_tab_open_members(page));
    EXPECT_EQ(page.execute("return [...document.querySelectorAll('[aria-label=\"Management "
                           "sections\"] button')].map((b) => b.textContent).join('|');"),
              "Settings|Members|Insights|Log");
    ASSERT_NO_FATAL_FAILURE(manage_tab_submit(page, "Invite someone", bea_id));
    ASSERT_TRUE(page_says(page, manage_tab_says("Invitation sent to @" + bea_id + "."), 20s))
        << page.execute("return document.body.innerText;");

    // Bea accepts the invitation on the community page.
    ASSERT_NO_FATAL_FAILURE(sign_in_as(page, manage_tab_bea));
    ASSERT_NO_FATAL_FAILURE(manage_tab_open_community(page, "Crew Room"));
    ASSERT_NO_FATAL_FAILURE(
        click_enabled(page, button_with_text(".cm-page-actions", "Accept invitation")));
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.cm-page-status')?.textContent === 'Welcome "
                          "to the community.'",
                          20s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(manage_tab_names(page).find("Manage"), std::string::npos);
    const json sent = invoke_in_page(
        page, "site_community_chat_send",
        {{"id", created.at("value").at("id")}, {"text", "The nightly build is green again."}});
    ASSERT_EQ(sent.at("ok"), true) << sent.dump();

    // Ada makes Bea a moderator, who starts with the first four permissions.
    ASSERT_NO_FATAL_FAILURE(sign_in_as(page, manage_tab_ada));
    ASSERT_NO_FATAL_FAILURE(manage_tab_open_community(page, "Crew Room"));
    ASSERT_NO_FATAL_FAILURE(manage_tab_add_moderator(page, bea_id));
    ASSERT_TRUE(page_says(page,
                          "[...document.querySelectorAll('.mg-moderators .mg-person-name')].map("
                          "(n) => n.textContent).join('|') === 'Ada LovelaceFounder|Bea "
                          "NovakModerator' && document.querySelector('.mg-perms-count')"
                          "?.textContent === '4 / 7'",
                          20s))
        << text_of(page, "document.querySelector('.mg-moderators')");
    ASSERT_NO_FATAL_FAILURE(settled_pictures_in_both_themes(page, "program-manage-owner-members"));

    // Ada deletes Bea's chat message after the confirmation.
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=\"tab\"]')].find("
                                        "(t) => t.textContent.trim() === 'Chat')"));
    const std::string delete_button =
        "document.querySelector('button[aria-label=\"Delete the message from Bea Novak\"]')";
    ASSERT_TRUE(page_says(page, delete_button, 20s))
        << page.execute("return document.body.innerText;");
    ASSERT_NO_FATAL_FAILURE(click(page, delete_button));
    ASSERT_NO_FATAL_FAILURE(
        click_enabled(page, button_with_text("dialog[open]", "Delete message")));
    ASSERT_TRUE(page_says(page,
                          "!document.querySelector('dialog[open]') && "
                          "!document.body.innerText.includes('The nightly build is green again.')",
                          20s))
        << page.execute("return document.body.innerText;");
    const std::string topic_title = "Flaky nightly builds";
    const json posted =
        invoke_in_page(page, "site_community_topic_create",
                       {{"id", created.at("value").at("id")},
                        {"title", topic_title},
                        {"body", "The nightly build fails one night in three on the runner."}});
    ASSERT_EQ(posted.at("ok"), true) << posted.dump();

    // Bea, with the bits 1, 2, 4 and 8, has the Manage tab with the Members section alone.
    ASSERT_NO_FATAL_FAILURE(sign_in_as(page, manage_tab_bea));
    ASSERT_NO_FATAL_FAILURE(manage_tab_open_community(page, "Crew Room"));
    ASSERT_TRUE(page_says(page, manage_tab_shown, 20s)) << manage_tab_names(page);
    ASSERT_NO_FATAL_FAILURE(manage_tab_open_members(page));
    EXPECT_EQ(page.execute("return document.querySelector('[aria-label=\"Management sections\"]') "
                           "=== null;"),
              true);
    EXPECT_EQ(text_of(page, "document.querySelector('.mg-head .mg-hint')"),
              "You moderate this community. What you see here follows the permissions the owner "
              "gave you.");
    EXPECT_EQ(page.execute("return document.querySelector('.mg-moderators') === null;"), true);
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.mg-people .mg-empty')?.textContent === 'No "
                          "requests are waiting.'",
                          20s))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(page.execute("return [...document.querySelectorAll('[aria-label=\"List\"] "
                           "button')].map((b) => b.textContent).join('|');"),
              "Members|Requests|Invitations|Banned");
    ASSERT_NO_FATAL_FAILURE(
        settled_pictures_in_both_themes(page, "program-manage-moderator-members"));

    // Bea moderates Ada's topic from the topic list: each mark shows once the site accepts it.
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=\"tab\"]')].find("
                                        "(t) => t.textContent.trim() === 'Topics')"));
    const std::string row = manage_tab_topic_row(topic_title);
    ASSERT_NO_FATAL_FAILURE(click(page, row + "?.querySelector('.dc-topic-open')"));
    ASSERT_NO_FATAL_FAILURE(manage_tab_moderate_topic(page, "Pin", "Pinned to the top."));
    ASSERT_TRUE(page_says(page, row + "?.querySelector('.dc-pinned')", 20s)) << text_of(page, row);
    ASSERT_NO_FATAL_FAILURE(
        manage_tab_moderate_topic(page, "Close replies", "Closed to new replies."));
    ASSERT_TRUE(
        page_says(page, row + "?.querySelector('.dc-topic-open svg[aria-label=\"Closed\"]')", 20s))
        << text_of(page, row);
    ASSERT_NO_FATAL_FAILURE(
        settled_pictures_in_both_themes(page, "program-manage-topic-moderated"));
    ASSERT_NO_FATAL_FAILURE(
        click_enabled(page, button_with_text("[role=\"group\"][aria-label=\"Moderate this topic\"]",
                                             "Delete topic")));
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text("dialog[open]", "Delete topic")));
    ASSERT_TRUE(page_says(page, "!document.querySelector('dialog[open]') && !(" + row + ")", 20s))
        << page.execute("return document.body.innerText;");
    const json left = invoke_in_page(
        page, "site_community_topics",
        {{"id", created.at("value").at("id")}, {"q", nullptr}, {"sort", nullptr}, {"page", 1}});
    ASSERT_EQ(left.at("ok"), true) << left.dump();
    EXPECT_EQ(left.dump().find(topic_title), std::string::npos) << left.dump();
}

// Writes a PNG of `width` x `height` with a gradient and some grain: a picture source.
void manage_settings_write_png(const std::filesystem::path& file, int width, int height) {
    std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)> pixbuf(
        gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height), g_object_unref);
    ASSERT_NE(pixbuf, nullptr);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf.get());
    const int rowstride = gdk_pixbuf_get_rowstride(pixbuf.get());
    std::uint32_t seed = 11;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245U + 12345U;
            const int grain = static_cast<int>((seed >> 24) & 15U);
            guchar* pixel = pixels + static_cast<std::ptrdiff_t>(y) * rowstride + x * 3;
            pixel[0] = static_cast<guchar>((x * 255 / width + grain) & 255);
            pixel[1] = static_cast<guchar>((120 + grain) & 255);
            pixel[2] = static_cast<guchar>((y * 255 / height + grain) & 255);
        }
    }
    GError* error = nullptr;
    const bool saved = gdk_pixbuf_save(pixbuf.get(), file.c_str(), "png", &error, nullptr);
    ASSERT_TRUE(saved) << (error ? error->message : "?");
}

// Opens the management section `name` of the open community's Manage tab.
void manage_settings_open_section(WebDriverSession& page, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=\"tab\"]')].find("
                                        "(t) => t.textContent.trim() === 'Manage')"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.mg-frame')", 20s))
        << page.execute("return document.body.innerText;");
    page.execute("[...document.querySelectorAll('[aria-label=\"Management sections\"] button')]"
                 ".find((b) => b.textContent.trim() === " +
                 js(name) + ")?.click();");
    ASSERT_TRUE(page_says(
        page, "document.querySelector('[role=\"region\"][aria-label=" + js(name) + "]')", 20s))
        << page.execute("return document.body.innerText;");
}

// Hands `file` to the picture card `kind` ("avatar" or "cover") and waits until it is saved.
void manage_settings_upload(WebDriverSession& page, const std::string& kind,
                            const std::filesystem::path& file) {
    const std::string card = ".mg-picture[data-kind=\"" + kind + "\"]";
    page.choose_file(card + " input[type=\"file\"]", file);
    ASSERT_TRUE(page_says(
        page, "document.querySelector(" + js(card + " .mg-note") + ")?.textContent === 'Saved.'",
        60s))
        << page.execute("return document.querySelector('.mg-settings')?.innerText;");
}

// Waits until the picture card `kind` shows a picture `width` pixels wide.
void manage_settings_expect_preview(WebDriverSession& page, const std::string& kind, int width) {
    const std::string picture = ".mg-picture[data-kind=\"" + kind + "\"] img";
    ASSERT_TRUE(page_says(page,
                          "document.querySelector(" + js(picture) +
                              ")?.naturalWidth === " + std::to_string(width),
                          20s))
        << page.execute("return document.querySelector('.mg-settings')?.innerText;");
}

// Whether the community's audit log holds the entry "action actor target".
bool manage_hand_audited(const FakeSite& site, const std::string& community,
                         const std::string& entry) {
    const std::vector<std::string> audit = site.community_audit(community);
    return std::ranges::find(audit, entry) != audit.end();
}

constexpr const char* manage_hand_avatar_button =
    "document.querySelector('.mg-picture[data-kind=\"avatar\"] .mg-picture-buttons button')";
constexpr const char* manage_hand_avatar_card =
    "document.querySelector('.mg-picture[data-kind=\"avatar\"]')";

// The owner's and a moderator's work on a community's page. Its avatar is chosen in GTK's file
// chooser, which a view under the driver's control never shows, so that step runs in a start
// without the driver.
class CommunityManageByHand : public HandDrivenProgram {};

TEST_F(CommunityManageByHand,
       OwnerEditsTheDetailsUploadsPicturesAModeratorPinsATopicAndTheLogListsThem) {
    const std::filesystem::path cover_file = folders.root() / "wide-cover.png";
    ASSERT_NO_FATAL_FAILURE(manage_settings_write_png(cover_file, 4000, 1000));
    const std::filesystem::path avatar_file = folders.home() / "tall-avatar.png";
    ASSERT_NO_FATAL_FAILURE(manage_settings_write_png(avatar_file, 900, 1200));
    const std::string topic_title = "Which cover reads best?";
    std::string community_id;
    std::string ada_id;
    std::string bea_id;
    NotedHandWay to_chooser;
    {
        WebDriverSession page(built_program("zuv-skills"), environment(), folders.root());
        ASSERT_TRUE(page_says(page, "window.__ZUV_SHELL__"));
        ASSERT_NO_FATAL_FAILURE(register_bea_then_ada(page, site, bea_id, &ada_id));
        const json created = invoke_in_page(page, "site_community_create",
                                            {{"community",
                                              {{"name", "Picture Room"},
                                               {"slug", "picture-room"},
                                               {"about", "Covers and avatars."},
                                               {"category", "kod"},
                                               {"visibility", "acik"}}}});
        ASSERT_EQ(created.at("ok"), true) << created.dump();
        community_id = created.at("value").at("id").get<std::string>();
        const json posted =
            invoke_in_page(page, "site_community_topic_create",
                           {{"id", community_id},
                            {"title", topic_title},
                            {"body", "The wide one or the one with the terminal on it?"}});
        ASSERT_EQ(posted.at("ok"), true) << posted.dump();
        ASSERT_NO_FATAL_FAILURE(sign_in_as(page, manage_tab_bea));
        const json joined =
            invoke_in_page(page, "site_community_membership",
                           {{"id", community_id}, {"action", {{"action", "join"}}}});
        ASSERT_EQ(joined.at("ok"), true) << joined.dump();
        ASSERT_NO_FATAL_FAILURE(sign_in_as(page, manage_tab_ada));
        ASSERT_NO_FATAL_FAILURE(manage_tab_open_community(page, "Picture Room"));
        ASSERT_TRUE(page_says(page, manage_tab_shown, 20s)) << manage_tab_names(page);

        // Bea becomes a moderator; her first four permissions hold the topics bit, which pins.
        ASSERT_NO_FATAL_FAILURE(manage_tab_add_moderator(page, bea_id));

        // The about text, saved and read back from the site.
        ASSERT_NO_FATAL_FAILURE(manage_settings_open_section(page, "Settings"));
        const std::string about = "[...document.querySelectorAll('.mg-edit label')].find((l) => "
                                  "l.textContent.trim() === 'About')?.control";
        ASSERT_NO_FATAL_FAILURE(type_into_field(page, about, "  Wide covers, square avatars. "));
        ASSERT_NO_FATAL_FAILURE(click_enabled(page, button_with_text(".mg-edit", "Save changes")));
        ASSERT_TRUE(page_says(page, manage_tab_says("Changes saved."), 20s))
            << page.execute("return document.querySelector('.mg-edit')?.innerText;");
        const json edited = invoke_in_page(page, "site_community", {{"id", community_id}});
        ASSERT_EQ(edited.at("ok"), true) << edited.dump();
        EXPECT_EQ(edited.at("value").at("about"), "Wide covers, square avatars.");

        // A cover handed to the file input by the driver, made ready in WebKitGTK and uploaded.
        const auto started = std::chrono::steady_clock::now();
        ASSERT_NO_FATAL_FAILURE(manage_settings_upload(page, "cover", cover_file));
        std::cout << "cover prepared and uploaded in "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - started)
                         .count()
                  << " ms\n";
        ASSERT_NO_FATAL_FAILURE(manage_settings_expect_preview(page, "cover", 1500));
        EXPECT_EQ(page.execute("return document.querySelector('.mg-picture[data-kind=\"avatar\"] "
                               "img') === null;"),
                  true);

        // The way to GTK's file chooser of the avatar's card by hand, on the page as it shows
        // after a fresh start: the community tab and its directory, the community's card, its
        // Manage tab, turns of the wheel down to the pictures (the avatar's card lies below the
        // window's fold) and the card's choose button.
        ASSERT_NO_FATAL_FAILURE(refresh_without_companion(page));
        HandWay way(page, display);
        ASSERT_NO_FATAL_FAILURE(way.start());
        ASSERT_NO_FATAL_FAILURE(way.click(
            "community tab", "document.querySelector('.dk-tab[data-tab=\"community\"]')"));
        ASSERT_NO_FATAL_FAILURE(
            way.click("directory", "[...document.querySelectorAll('.dk-tray-row > .dk-tray-item')]"
                                   ".find((b) => b.textContent.trim() === 'Communities')"));
        ASSERT_TRUE(page_says(
            page, "document.querySelector('.cm-eyebrow')?.textContent === 'Communities'", 20s))
            << page.execute("return document.body.innerText;");
        ASSERT_NO_FATAL_FAILURE(way.click(
            "community",
            "[...document.querySelectorAll('.cm-card, .cm-row-open, .cm-row button')].find((c) "
            "=> c.textContent.includes('Picture Room'))"));
        ASSERT_TRUE(page_says(page,
                              "document.querySelector('.cm-page-title')?.textContent === 'Picture "
                              "Room' && " +
                                  std::string(manage_tab_shown),
                              20s))
            << manage_tab_names(page);
        ASSERT_NO_FATAL_FAILURE(way.click(
            "Manage tab",
            "[...document.querySelectorAll('[role=\"tab\"]')].find((t) => t.textContent.trim() "
            "=== 'Manage')"));
        // The owner's Manage tab opens at its Settings section.
        ASSERT_TRUE(page_says(
            page, "document.querySelector('[role=\"region\"][aria-label=\"Settings\"]')", 20s))
            << page.execute("return document.body.innerText;");
        ASSERT_NO_FATAL_FAILURE(way.wheel_to_end("wheel to the pictures", manage_hand_avatar_button,
                                                 "document.querySelector('.mg-settings')"));
        ASSERT_NO_FATAL_FAILURE(way.aim_click("avatar's choose button", manage_hand_avatar_button,
                                              manage_hand_avatar_card));
        to_chooser = way.noted();
        page.close();
    }
    {
        // The same way without the driver, up to GTK's chooser, where the X server's keys type
        // the picture's path.
        HandStart hand;
        ASSERT_NO_FATAL_FAILURE(choose_by_hand(to_chooser, avatar_file.string(),
                                               "program-manage-avatar-chooser", hand));
        // The picture was made ready in the page and reached the site.
        ASSERT_TRUE(eventually(
            [&] { return manage_hand_audited(site, community_id, "gorsel " + ada_id + " avatar"); },
            60s))
            << json(site.community_audit(community_id)).dump() << hand.program->standard_error();
        ASSERT_NO_FATAL_FAILURE(close_hand_start(hand));
    }

    WebDriverSession page(built_program("zuv-skills"), environment(), folders.root());
    ASSERT_TRUE(page_says(page, main_frame_shown, 20s))
        << page.execute("return document.body.innerText;");

    // The square avatar, cropped from the tall picture, shows in the community's header.
    ASSERT_NO_FATAL_FAILURE(manage_tab_open_community(page, "Picture Room"));
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('.cm-page-head .sk-community-avatar-image')"
                          "?.naturalWidth === 512 && document.querySelector('.sk-community-cover')"
                          "?.naturalWidth === 1500",
                          20s))
        << page.execute("return document.querySelector('.cm-page-head')?.outerHTML;");
    const json pictured = invoke_in_page(page, "site_community", {{"id", community_id}});
    ASSERT_EQ(pictured.at("ok"), true) << pictured.dump();
    EXPECT_TRUE(pictured.at("value").at("cover").is_string()) << pictured.dump();
    EXPECT_TRUE(pictured.at("value").at("avatar").is_string()) << pictured.dump();
    ASSERT_NO_FATAL_FAILURE(settled_pictures_in_both_themes(page, "program-manage-header-avatar"));
    ASSERT_NO_FATAL_FAILURE(manage_settings_open_section(page, "Settings"));
    ASSERT_NO_FATAL_FAILURE(manage_settings_expect_preview(page, "avatar", 512));
    ASSERT_NO_FATAL_FAILURE(settled_pictures_in_both_themes(page, "program-manage-settings"));

    // Bea, the moderator, pins Ada's topic from the topic list.
    ASSERT_NO_FATAL_FAILURE(sign_in_as(page, manage_tab_bea));
    ASSERT_NO_FATAL_FAILURE(manage_tab_open_community(page, "Picture Room"));
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=\"tab\"]')].find("
                                        "(t) => t.textContent.trim() === 'Topics')"));
    const std::string row = manage_tab_topic_row(topic_title);
    ASSERT_NO_FATAL_FAILURE(click(page, row + "?.querySelector('.dc-topic-open')"));
    ASSERT_NO_FATAL_FAILURE(manage_tab_moderate_topic(page, "Pin", "Pinned to the top."));
    ASSERT_TRUE(page_says(page, row + "?.querySelector('.dc-pinned')", 20s)) << text_of(page, row);

    // Ada's log lists the pin and the picture changes, newest first.
    ASSERT_NO_FATAL_FAILURE(sign_in_as(page, manage_tab_ada));
    ASSERT_NO_FATAL_FAILURE(manage_tab_open_community(page, "Picture Room"));
    ASSERT_NO_FATAL_FAILURE(manage_settings_open_section(page, "Log"));
    ASSERT_TRUE(
        page_says(page, "document.querySelectorAll('.mg-log-row .mg-log-text').length >= 5", 20s))
        << page.execute("return document.body.innerText;");
    const json rows = page.execute("return [...document.querySelectorAll('.mg-log-row')].map("
                                   "(r) => r.querySelector('.mg-log-text').textContent);");
    ASSERT_TRUE(rows.is_array()) << rows.dump();
    EXPECT_EQ(rows, (json{"Bea Novak changed whether a topic is pinned",
                          "Ada Lovelace changed a community picture",
                          "Ada Lovelace changed a community picture",
                          "Ada Lovelace edited the community details",
                          "Ada Lovelace made a moderator: Bea Novak"}))
        << rows.dump();
    EXPECT_EQ(text_of(page, "document.querySelector('.mg-log-day-head')"), "Today");
    // The two picture rows are the cover's and then the hand's avatar.
    const std::vector<std::string> audit = site.community_audit(community_id);
    ASSERT_GE(audit.size(), 3U) << json(audit).dump();
    EXPECT_EQ(audit[audit.size() - 3], "gorsel " + ada_id + " cover") << json(audit).dump();
    EXPECT_EQ(audit[audit.size() - 2], "gorsel " + ada_id + " avatar") << json(audit).dump();
    EXPECT_TRUE(audit.back().starts_with("konu-sabit " + bea_id + " ")) << json(audit).dump();
    ASSERT_NO_FATAL_FAILURE(settled_pictures_in_both_themes(page, "program-manage-log"));
}

} // namespace
} // namespace zuv::testing
