#include "support/x_window.hpp"

#include <chrono>
#include <sstream>
#include <stdexcept>

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;

// The value of one NAME=value line of xdotool's shell output.
int shell_value(const std::string& text, const std::string& name) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(name + "=", 0) == 0) {
            return std::stoi(line.substr(name.size() + 1));
        }
    }
    throw std::runtime_error("xdotool gave no " + name + ": " + text);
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
    if (id.empty()) {
        throw std::runtime_error("no visible window named " + title);
    }
    return XWindow(display, id);
}

std::vector<std::string> XWindow::visible_titles(const ManagedDisplay& display) {
    std::string ids;
    try {
        ids = display.run("xdotool", {"search", "--onlyvisible", "--name", "."});
    } catch (const std::runtime_error&) {
        return {}; // xdotool fails while no window matches
    }
    std::vector<std::string> titles;
    std::istringstream lines(ids);
    for (std::string id; lines >> id;) {
        std::string title = display.run("xdotool", {"getwindowname", id});
        while (!title.empty() && title.back() == '\n') {
            title.pop_back();
        }
        titles.push_back(title);
    }
    return titles;
}

XGeometry XWindow::geometry() const {
    const std::string text = display_->run("xdotool", {"getwindowgeometry", "--shell", id_});
    return {shell_value(text, "X"), shell_value(text, "Y"), shell_value(text, "WIDTH"),
            shell_value(text, "HEIGHT")};
}

bool XWindow::maximized_by_manager() const {
    const std::string state = display_->run("xprop", {"-id", id_, "_NET_WM_STATE"});
    return state.find("_NET_WM_STATE_MAXIMIZED") != std::string::npos;
}

void XWindow::ask_manager_to_maximize() const {
    display_->run("wmctrl", {"-i", "-r", id_, "-b", "add,maximized_vert,maximized_horz"});
}

void XWindow::ask_manager_to_close() const {
    display_->run("wmctrl", {"-i", "-c", id_});
}

void XWindow::double_press(int x, int y) const {
    // Quick clicks: each press has ended before the page can ask for a window move, so the
    // window manager never holds the pointer between them.
    display_->run("xdotool", {"mousemove", "--window", id_, std::to_string(x), std::to_string(y),
                              "click", "--repeat", "2", "--delay", "100", "1"});
}

} // namespace zuv::testing
