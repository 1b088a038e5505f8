/*
 * Watches and drives windows by running xdotool, xprop and wmctrl and reading what they print. A
 * window is held only as its id and a pointer to the display, which must outlive it, so each
 * question is asked afresh. The lookups by title and for a dialog retry for up to 20 seconds and
 * then throw; the other calls don't retry. A failed tool run arrives as std::runtime_error, which
 * the searches take as no match, while the geometry, state and input calls let it through.
 */
#include "support/x_window.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;

// The value of one NAME=value line of xdotool's shell output.
int shell_value(const std::string& text, const std::string& name) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Searching backwards from position 0 can match only at the line's start, and the equals
        // sign completes the name: "WIDTH=800" gives 800 for WIDTH and is passed over for X.
        if (line.rfind(name + "=", 0) == 0) {
            return std::stoi(line.substr(name.size() + 1));
        }
    }
    throw std::runtime_error("xdotool gave no " + name + ": " + text);
}

// The ids xdotool printed, one a line.
std::vector<std::string> window_ids(const std::string& text) {
    std::vector<std::string> ids;
    std::istringstream lines(text);
    for (std::string id; lines >> id;) {
        ids.push_back(id);
    }
    return ids;
}

} // namespace

void to_json(nlohmann::json& out, const XGeometry& geometry) {
    out = {geometry.x, geometry.y, geometry.width, geometry.height};
}

XWindow XWindow::find(const ManagedDisplay& display, const std::string& title) {
    std::string id;
    eventually(
        [&] {
            try {
                std::istringstream ids(display.run(
                    "xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"}));
                return static_cast<bool>(ids >> id);
            } catch (const std::runtime_error&) {
                return false; // xdotool fails while no window matches
            }
        },
        20s);
    // The outcome of the wait shows in the id alone: still empty means that no try found a window.
    if (id.empty()) {
        throw std::runtime_error("no visible window named " + title);
    }
    return XWindow(display, id);
}

std::vector<std::string> XWindow::visible_titles(const ManagedDisplay& display) {
    std::string ids;
    try {
        // The dot asks for at least one character, which leaves out windows without a title.
        ids = display.run("xdotool", {"search", "--onlyvisible", "--name", "."});
    } catch (const std::runtime_error&) {
        return {}; // xdotool fails while no window matches
    }
    std::vector<std::string> titles;
    std::istringstream lines(ids);
    for (std::string id; lines >> id;) {
        std::string title = display.run("xdotool", {"getwindowname", id});
        // xdotool ends the name with a newline, which would spoil a comparison with the plain
        // title.
        while (!title.empty() && title.back() == '\n') {
            title.pop_back();
        }
        titles.push_back(title);
    }
    return titles;
}

std::size_t XWindow::visible_count(const ManagedDisplay& display) {
    try {
        return window_ids(display.run("xdotool", {"search", "--onlyvisible", "--name", ""})).size();
    } catch (const std::runtime_error&) {
        return 0; // xdotool fails while no window matches
    }
}

XGeometry XWindow::geometry() const {
    const std::string text = display_->run("xdotool", {"getwindowgeometry", "--shell", id_});
    return {shell_value(text, "X"), shell_value(text, "Y"), shell_value(text, "WIDTH"),
            shell_value(text, "HEIGHT")};
}

bool XWindow::maximized_by_manager() const {
    const std::string state = display_->run("xprop", {"-id", id_, "_NET_WM_STATE"});
    // This is the common start of the _VERT and _HORZ states, so a window maximized in one
    // direction only counts too.
    return state.find("_NET_WM_STATE_MAXIMIZED") != std::string::npos;
}

void XWindow::ask_manager_to_maximize() const {
    // With -i, wmctrl takes the window as a numeric id instead of a title. The manager acts on the
    // request in its own time, so the new state may show only after this returns.
    display_->run("wmctrl", {"-i", "-r", id_, "-b", "add,maximized_vert,maximized_horz"});
}

void XWindow::ask_manager_to_close() const {
    // A polite request that the program may answer with a question or refuse, so the window can
    // still be there afterwards.
    display_->run("wmctrl", {"-i", "-c", id_});
}

void XWindow::double_press(int x, int y) const {
    // Quick clicks: each press has ended before the page can ask for a window move, so the
    // window manager never holds the pointer between them.
    display_->run("xdotool", {"mousemove", "--window", id_, std::to_string(x), std::to_string(y),
                              "click", "--repeat", "2", "--delay", "100", "1"});
}

void XWindow::click(int x, int y, int button) const {
    // With --window the point counts from the window's own corner, not the screen's.
    display_->run("xdotool", {"mousemove", "--window", id_, std::to_string(x), std::to_string(y),
                              "click", std::to_string(button)});
}

void XWindow::turn_wheel(int x, int y, int notches) const {
    // X reports the wheel as buttons, 4 for up and 5 for down, one click a notch: -3 becomes three
    // clicks of button 4.
    display_->run("xdotool", {"mousemove", "--window", id_, std::to_string(x), std::to_string(y),
                              "click", "--repeat", std::to_string(std::abs(notches)), "--delay",
                              "10", notches < 0 ? "4" : "5"});
}

std::string XWindow::dialog_id() const {
    // xprop names the owner in hex; xdotool gives decimal ids.
    std::ostringstream owner;
    // For example, the id "4194307" becomes "0x400003", the form looked for in xprop's answer.
    owner << "0x" << std::hex << std::stoul(id_);
    std::vector<std::string> ids;
    try {
        ids = window_ids(display_->run("xdotool", {"search", "--onlyvisible", "--name", ""}));
    } catch (const std::runtime_error&) {
        return {}; // no visible window at all yet
    }
    const auto in_front = [&](const std::string& id) {
        // Caught for each window by itself, so one that closes during the search doesn't hide a
        // dialog further down the list.
        try {
            const std::string transient = display_->run("xprop", {"-id", id, "WM_TRANSIENT_FOR"});
            return id != id_ && transient.find(owner.str()) != std::string::npos;
        } catch (const std::runtime_error&) {
            return false; // gone meanwhile
        }
    };
    const auto it = std::ranges::find_if(ids, in_front);
    return it == ids.end() ? std::string() : *it;
}

XWindow XWindow::dialog() const {
    std::string found;
    eventually(
        [&] {
            found = dialog_id();
            return !found.empty();
        },
        20s);
    if (found.empty()) {
        throw std::runtime_error("no dialog in front of window " + id_);
    }
    return XWindow(*display_, found);
}

bool XWindow::has_dialog() const {
    // Looks once without waiting, so a dialog that is still opening gives false.
    return !dialog_id().empty();
}

void XWindow::move_pointer_to(const ManagedDisplay& display, int x, int y) {
    // Without --window the coordinates are those of the screen.
    display.run("xdotool", {"mousemove", std::to_string(x), std::to_string(y)});
}

bool XWindow::visible() const {
    try {
        const std::vector<std::string> ids =
            window_ids(display_->run("xdotool", {"search", "--onlyvisible", "--name", ""}));
        // Both ids are xdotool's decimal text, so comparing strings is enough.
        return std::ranges::find(ids, id_) != ids.end();
    } catch (const std::runtime_error&) {
        return false;
    }
}

void XWindow::press_keys(const std::vector<std::string>& keys) const {
    // One xdotool run does both steps, and --sync holds the keys back until the window is active;
    // otherwise they could reach the window that was active before.
    std::vector<std::string> args{"windowactivate", "--sync", id_, "key", "--delay", "50"};
    args.insert(args.end(), keys.begin(), keys.end());
    display_->run("xdotool", args);
}

void XWindow::type_text(const std::string& text) const {
    // The "--" ends the options, so text that starts with a dash is typed and not read as one.
    display_->run("xdotool",
                  {"windowactivate", "--sync", id_, "type", "--delay", "20", "--", text});
}

} // namespace zuv::testing
