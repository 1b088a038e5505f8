/*
 * Filters a view's context menu each time the engine is about to show it. The signal handler first
 * collects the unwanted items in a list, then removes them from the menu, then tells the engine
 * whether anything is left to show. Collecting and removing are separate passes because a removal
 * changes the list that the first pass walks. Nothing is kept between two menus, so the handler
 * takes no user data.
 */
#include "shell/gtk/engine_menu.hpp"

#include <vector>

namespace zuv::shell::gtk {
namespace {

// Copying what the page shows and editing text in it; nothing here loads anything.
bool copies_or_edits(WebKitContextMenuAction action) {
    switch (action) {
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD:
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD:
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_URL_TO_CLIPBOARD:
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_VIDEO_LINK_TO_CLIPBOARD:
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_AUDIO_LINK_TO_CLIPBOARD:
    case WEBKIT_CONTEXT_MENU_ACTION_COPY:
    case WEBKIT_CONTEXT_MENU_ACTION_CUT:
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE:
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT:
    case WEBKIT_CONTEXT_MENU_ACTION_DELETE:
    case WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL:
    case WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS:
    case WEBKIT_CONTEXT_MENU_ACTION_UNICODE:
    case WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI:
    case WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS:
    case WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND:
    case WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING:
    case WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING:
    case WEBKIT_CONTEXT_MENU_ACTION_IGNORE_GRAMMAR:
    case WEBKIT_CONTEXT_MENU_ACTION_FONT_MENU:
    case WEBKIT_CONTEXT_MENU_ACTION_BOLD:
    case WEBKIT_CONTEXT_MENU_ACTION_ITALIC:
    case WEBKIT_CONTEXT_MENU_ACTION_UNDERLINE:
    case WEBKIT_CONTEXT_MENU_ACTION_OUTLINE:
        return true;
    // This is an allow list: an action that is not named above, custom items included, counts as
    // loading and goes.
    default:
        return false;
    }
}

// The items of the menu that go: every item that neither copies nor edits, then the
// separators left at either end or next to another.
std::vector<WebKitContextMenuItem*> items_to_drop(WebKitContextMenu* menu) {
    std::vector<WebKitContextMenuItem*> dropped;
    std::vector<WebKitContextMenuItem*> kept;
    for (GList* entry = webkit_context_menu_get_items(menu); entry != nullptr;
         entry = entry->next) {
        auto* item = WEBKIT_CONTEXT_MENU_ITEM(entry->data);
        // Separators all stay for now; whether one still divides two items is known once the
        // others have been sorted out.
        if (webkit_context_menu_item_is_separator(item) ||
            copies_or_edits(webkit_context_menu_item_get_stock_action(item))) {
            kept.push_back(item);
        } else {
            dropped.push_back(item);
        }
    }
    bool after_separator = true; // the menu's start counts as one
    WebKitContextMenuItem* last_separator = nullptr;
    // With separator, Copy, separator, separator, Select All, separator kept, the first goes
    // because it follows the start, the fourth because it follows another, and the last is caught
    // after the loop. Copy, separator, Select All remain.
    for (WebKitContextMenuItem* item : kept) {
        if (!webkit_context_menu_item_is_separator(item)) {
            after_separator = false;
            last_separator = nullptr;
        } else if (after_separator) {
            dropped.push_back(item);
        } else {
            after_separator = true;
            last_separator = item;
        }
    }
    // Still set when no item came after the last separator that was kept, so that one ends the
    // menu.
    if (last_separator != nullptr) {
        dropped.push_back(last_separator);
    }
    return dropped;
}

gboolean on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*,
                         gpointer) {
    for (WebKitContextMenuItem* item : items_to_drop(menu)) {
        webkit_context_menu_remove(menu, item);
    }
    // TRUE tells the engine that the signal is handled, and it then shows no menu; FALSE lets it
    // show what is left.
    return webkit_context_menu_get_n_items(menu) == 0 ? TRUE : FALSE;
}

} // namespace

void offer_no_loading_menu_items(WebKitWebView* view) {
    g_signal_connect(view, "context-menu", G_CALLBACK(on_context_menu), nullptr);
}

} // namespace zuv::shell::gtk
