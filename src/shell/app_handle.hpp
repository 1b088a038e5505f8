#pragma once
// The shell's application handle: what setup and the command bodies may ask of the shell.
// Two backends implement it: the GTK/WebKitGTK shell of the program and the headless shell
// of the tests and zuv-invoke.

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/raw_value.hpp"
#include "shell/no_page_windows.hpp"
#include "shell/page_windows.hpp"
#include "shell/state_registry.hpp"
#include "shell/window_geometry.hpp"

namespace zuv::shell {

enum class WindowEvent { Resized, Moved, ScaleFactorChanged };

// A labelled window of the shell. Its operations run on the window thread only. Positions
// and sizes are the window's outer bounds; a read that fails answers nothing.
class Window {
public:
    virtual ~Window() = default;
    virtual const std::string& label() const = 0;

    virtual std::optional<Point> outer_position() const = 0;
    virtual std::optional<Size> outer_size() const = 0;
    virtual std::optional<double> scale_factor() const = 0;
    // Whether the system has maximized the window; the error is the shell's text.
    [[nodiscard]] virtual std::expected<bool, std::string> is_system_maximized() const = 0;
    [[nodiscard]] virtual std::expected<void, std::string> leave_system_maximize() = 0;
    virtual void set_position(Point position) = 0;
    virtual void set_size(Size size) = 0;
    virtual Size minimum_size() const = 0;

    // The work areas of all monitors (nothing when the list cannot be read), of the
    // window's current monitor and of the primary one.
    virtual std::optional<std::vector<WorkArea>> monitor_work_areas() const = 0;
    virtual std::optional<WorkArea> current_monitor_work_area() const = 0;
    virtual std::optional<WorkArea> primary_monitor_work_area() const = 0;

    // Window shaping: whether the window can carry a region at all, and setting one
    // (nothing removes it). False when the system refused it.
    virtual bool supports_region() const = 0;
    virtual bool set_region(const std::optional<std::vector<RegionRect>>& region) = 0;

    // Handlers run on the window thread, in the order they were added, for as long as the
    // window lives.
    virtual void add_event_handler(std::function<void(WindowEvent)> handler) = 0;
};

inline constexpr std::string_view main_window_label = "main";

// A program to start in place of this one: its file and its whole argument list (the name it
// is started under first).
struct RestartRequest {
    std::filesystem::path program;
    std::vector<std::string> arguments;

    bool operator==(const RestartRequest&) const = default;
};

class AppHandle {
public:
    virtual ~AppHandle() = default;

    // Sends a named event with its payload, already written (json::to_raw_value), to the
    // listeners of one window; the page gets the text as it stands. Safe from any thread; a
    // window that does not exist drops the event.
    virtual void emit(std::string_view window, std::string_view event,
                      const json::RawValue& payload) = 0;

    // The window with this label, or null (window thread only).
    virtual Window* window(std::string_view label) = 0;

    // Ends the event loop and the process with this status.
    virtual void exit(int status) = 0;

    // The windows that show pages from the network (page_windows.hpp). A shell that has none
    // refuses to open one.
    virtual PageWindows& page_windows() { return no_page_windows_; }

    // Ends this program and starts the request's in its place, in the same process. Returns at
    // once; the switch happens on the window thread, after the windows have closed (the web
    // views keep their storage). The headless shell records the request instead.
    virtual void restart(RestartRequest request) = 0;

    StateRegistry& states() { return states_; }

private:
    StateRegistry states_;
    NoPageWindows no_page_windows_;
};

} // namespace zuv::shell
