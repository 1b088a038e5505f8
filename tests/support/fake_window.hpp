/*
 * Stands in for a real window by answering queries from public fields that a test sets, and by
 * writing what the code under test asks for back into those fields or into lists. Moves and
 * resizes share one call log, so a test can check their order. Handlers run synchronously on the
 * calling thread, either from a resize or when the test fires an event itself. Nothing is locked,
 * so keep one window to one thread.
 */
#pragma once
// A window with no display behind it: geometry as plain values, the calls it received.

#include <string>
#include <vector>

#include "shell/app_handle.hpp"

namespace zuv::testing {

class FakeWindow final : public shell::Window {
public:
    const std::string& label() const override { return label_; }
    std::optional<shell::Point> outer_position() const override { return position; }
    std::optional<shell::Size> outer_size() const override { return size; }
    std::optional<double> scale_factor() const override { return scale; }
    std::expected<bool, std::string> is_system_maximized() const override {
        return system_maximized;
    }
    // The count rises even when the window was not maximized, and no call reports an error.
    std::expected<void, std::string> leave_system_maximize() override {
        system_maximized = false;
        ++left_system_maximize;
        return {};
    }
    void set_position(shell::Point p) override {
        position = p;
        calls.push_back("move");
    }
    void set_size(shell::Size s) override {
        size = s;
        calls.push_back("resize");
        // Size and log are already updated, so a handler that asks for the size sees the new one.
        // A handler must not add another handler here, since push_back may invalidate the loop's
        // iterators.
        for (const auto& handler : handlers) {
            handler(shell::WindowEvent::Resized);
        }
    }
    shell::Size minimum_size() const override { return minimum; }
    std::optional<std::vector<shell::WorkArea>> monitor_work_areas() const override {
        return monitors;
    }
    std::optional<shell::WorkArea> current_monitor_work_area() const override { return current; }
    std::optional<shell::WorkArea> primary_monitor_work_area() const override { return primary; }
    bool supports_region() const override { return shapes; }
    // Records the request, an empty optional included, and reports success whatever `shapes` says.
    bool set_region(const std::optional<std::vector<shell::RegionRect>>& r) override {
        regions.push_back(r);
        return true;
    }
    void add_event_handler(std::function<void(shell::WindowEvent)> handler) override {
        handlers.push_back(std::move(handler));
    }
    // Changes no field, unlike set_size: a test that wants the state to match the event sets it
    // first.
    void fire(shell::WindowEvent event) {
        for (const auto& handler : handlers) {
            handler(event);
        }
    }

    std::string label_ = "main";
    std::optional<shell::Point> position = shell::Point{0, 0};
    std::optional<shell::Size> size = shell::Size{1500, 980};
    std::optional<double> scale = 1.0;
    bool system_maximized = false;
    int left_system_maximize = 0;
    shell::Size minimum{1180, 760};
    std::optional<std::vector<shell::WorkArea>> monitors;
    std::optional<shell::WorkArea> current;
    std::optional<shell::WorkArea> primary;
    bool shapes = true;
    std::vector<std::optional<std::vector<shell::RegionRect>>> regions;
    std::vector<std::function<void(shell::WindowEvent)>> handlers;
    std::vector<std::string> calls;
};

} // namespace zuv::testing
