#pragma once
// A top-level window on a managed display, seen from outside the program that owns it: its
// geometry as the X server has it, the window manager's maximized state, and the requests a
// user or the window manager would make of it.

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/managed_display.hpp"

namespace zuv::testing {

struct XGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const XGeometry&) const = default;
};

void to_json(nlohmann::json& out, const XGeometry& geometry);

class XWindow {
public:
    // The visible window with this title; throws when none shows up.
    static XWindow find(const ManagedDisplay& display, const std::string& title);
    // The titles of every visible window that has one.
    static std::vector<std::string> visible_titles(const ManagedDisplay& display);
    // How many windows are visible, with a title or without one (a menu has none).
    static std::size_t visible_count(const ManagedDisplay& display);

    XGeometry geometry() const;
    // Whether the window manager holds the window maximized (_NET_WM_STATE).
    bool maximized_by_manager() const;

    // Asks the window manager to maximize the window, as its key binding or a panel would.
    void ask_manager_to_maximize() const;
    // Asks the window manager to close the window, as its close button would.
    void ask_manager_to_close() const;
    // Two presses of the primary button at a point of the window, as a user double-clicks.
    void double_press(int x, int y) const;
    // One press of a pointer button (1 the primary, 3 the secondary) at a point of the window,
    // as a user clicks.
    void click(int x, int y, int button = 1) const;
    // Turns the pointer's wheel at a point of the window: `notches` down, or up when negative.
    void turn_wheel(int x, int y, int notches) const;

    // The visible window that stands in front of this one as its dialog (WM_TRANSIENT_FOR);
    // throws when none shows up.
    XWindow dialog() const;
    // Whether such a dialog is on the screen now.
    bool has_dialog() const;
    // Whether the window is still on the screen.
    bool visible() const;
    // Keys (xdotool's names, "ctrl+l") and text as a user types them: the window is made the
    // active one first, so that the X server's own input reaches it.
    void press_keys(const std::vector<std::string>& keys) const;
    void type_text(const std::string& text) const;

    // Moves the pointer to a point of the screen, away from any window there may be.
    static void move_pointer_to(const ManagedDisplay& display, int x, int y);

private:
    // The id of the visible dialog in front of this window, or empty.
    std::string dialog_id() const;

    XWindow(const ManagedDisplay& display, std::string id)
        : display_(&display), id_(std::move(id)) {}

    const ManagedDisplay* display_;
    std::string id_;
};

} // namespace zuv::testing
