// The web engine's own menu in the shell's two kinds of view, window "main"'s and a page
// window's: for a link, a picture, a text field and selected text it offers copying and the
// editing of text, and nothing that loads or opens an address (which would leave the window's
// rules: a download connects to the link's host at once, with no dialog and no report).

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gtk_steps.hpp"
#include "shell/gtk/page_window.hpp"
#include "shell/gtk/web_window.hpp"
#include "support/fake_server.hpp"

namespace zuv::shell::gtk {
namespace {

using namespace std::chrono_literals;

constexpr char menu_page[] =
    "<!doctype html><html><body>"
    "<a id=\"link\" href=\"https://outside.example/notes.zip\">notes</a>"
    "<img id=\"picture\" tabindex=\"0\" width=\"40\" height=\"40\" alt=\"dot\" "
    "src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk"
    "+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==\">"
    "<textarea id=\"text\">words to edit</textarea>"
    "<p id=\"words\">words to copy</p>"
    "</body></html>";

// What would load or open an address: links, pictures, frames and media in a window or on
// disk, the history and the page itself.
const std::set<WebKitContextMenuAction> loading_actions = {
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_GO_BACK,
    WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD,
    WEBKIT_CONTEXT_MENU_ACTION_STOP,
    WEBKIT_CONTEXT_MENU_ACTION_RELOAD,
    WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK,
    WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK,
};

// For each element, the menu keeps the item that copies it (or pastes into it) and offers
// nothing that loads.
void expect_copying_menus(WebKitWebView* view) {
    struct Case {
        const char* element;
        const char* focus;
        WebKitContextMenuAction kept;
    };
    const Case cases[] = {
        {"a link", "document.getElementById('link').focus()",
         WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD},
        {"a picture", "document.getElementById('picture').focus()",
         WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD},
        {"a text field", "document.getElementById('text').focus()",
         WEBKIT_CONTEXT_MENU_ACTION_PASTE},
        {"selected text",
         "document.activeElement.blur();"
         "getSelection().selectAllChildren(document.getElementById('words'))",
         WEBKIT_CONTEXT_MENU_ACTION_COPY},
    };
    for (const Case& c : cases) {
        const std::vector<WebKitContextMenuAction> actions = menu_for_focused(view, c.focus);
        EXPECT_NE(std::ranges::find(actions, c.kept), actions.end()) << c.element;
        for (const WebKitContextMenuAction action : actions) {
            EXPECT_FALSE(loading_actions.contains(action)) << c.element << ": action " << action;
        }
    }
}

using EngineMenu = GtkOnItsOwnDisplay;

TEST_F(EngineMenu, TheMainViewOffersOnlyCopyingAndEditing) {
    const MainWindowShowing window("zuv menu test", menu_page);
    ASSERT_FALSE(HasFailure());

    expect_copying_menus(window.view());
}

TEST_F(EngineMenu, APageWindowOffersOnlyCopyingAndEditing) {
    testing::FakeServer site([](httplib::Server& server) {
        server.Get("/page.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(menu_page, "text/html");
        });
    });
    const auto on_the_site = [&](const std::string& url) {
        return url.starts_with(site.origin() + "/");
    };
    PageWindow window(
        1,
        page_window_spec(
            site.url("/page.html"),
            {.navigation = on_the_site, .new_window = {}, .page_title = {}, .window_event = {}}),
        nullptr);
    ASSERT_TRUE(
        pumped_until([&] { return shows_page(window.view(), site.url("/page.html")); }, 20s));

    expect_copying_menus(window.view());
}

} // namespace
} // namespace zuv::shell::gtk
