#pragma once
// The shell's application handle: what setup and the command bodies may ask of the shell.
// Two backends implement it: the GTK/WebKitGTK shell of the program and the headless shell
// of the tests and zuv-invoke.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/state_registry.hpp"

namespace zuv::shell {

// A labelled window of the shell. Its operations run on the window thread only.
class Window {
public:
    virtual ~Window() = default;
    virtual const std::string& label() const = 0;
};

inline constexpr std::string_view main_window_label = "main";

class AppHandle {
public:
    virtual ~AppHandle() = default;

    // Sends a named event with a JSON payload to the listeners of one window. Safe from any
    // thread; a window that does not exist drops the event.
    virtual void emit(std::string_view window, std::string_view event,
                      const nlohmann::json& payload) = 0;

    // The window with this label, or null (window thread only).
    virtual Window* window(std::string_view label) = 0;

    // Ends the event loop and the process with this status.
    virtual void exit(int status) = 0;

    StateRegistry& states() { return states_; }

private:
    StateRegistry states_;
};

} // namespace zuv::shell
