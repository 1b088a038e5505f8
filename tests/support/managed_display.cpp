#include "support/managed_display.hpp"

#include <chrono>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;

// How long the server and the manager may take to come up: generous, since a loaded machine
// (parallel tests, two cores) starts them slowly.
constexpr auto start_time = 60s;

// Openbox's defaults, but for the margin that keeps the bottom of the screen free.
void write_manager_config(const std::filesystem::path& file, int bottom_panel) {
    std::ofstream out(file);
    out << fmt::format(R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>{}</bottom><left>0</left><right>0</right></margins>
</openbox_config>
)",
                       bottom_panel);
}

} // namespace

ManagedDisplay::ManagedDisplay(Layout layout, const std::filesystem::path& dir) : dir_(dir) {
    // The server picks a free display number itself and writes it to standard output. It does
    // not reset when its last client leaves: a reset closes the connections still being set up,
    // and the window manager, starting while the checks below come and go, would be one of them
    // (it then ends at once and silently, on the broken connection's SIGPIPE).
    server_ = std::make_unique<ChildProcess>(
        "/usr/bin/Xvfb",
        std::vector<std::string>{"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0",
                                 fmt::format("{}x{}x24", layout.width, layout.height)},
        std::map<std::string, std::string>{}, dir_);
    const bool numbered = eventually(
        [&] {
            const std::string out = server_->standard_output();
            return !out.empty() && out.back() == '\n';
        },
        start_time);
    if (!numbered) {
        throw std::runtime_error("Xvfb did not start: " + server_->standard_error());
    }
    std::string number = server_->standard_output();
    number.pop_back();
    name_ = ":" + number;

    const std::filesystem::path config = dir_ / "openbox-rc.xml";
    write_manager_config(config, layout.bottom_panel);
    manager_ = std::make_unique<ChildProcess>(
        "/usr/bin/openbox",
        std::vector<std::string>{"--sm-disable", "--config-file", config.string()},
        std::map<std::string, std::string>{{"DISPLAY", name_}, {"HOME", dir_.string()}}, dir_);
    // Up once it announces itself and has published the work area with the margin; a manager
    // that ends before that has failed. A failure says what was last seen.
    const std::string work_area =
        fmt::format("= 0, 0, {}, {}", layout.width, layout.height - layout.bottom_panel);
    std::string last_seen;
    const bool settled = eventually(
        [&] {
            if (!manager_->running()) {
                return true; // ended: no use waiting
            }
            try {
                run("wmctrl", {"-m"});
                last_seen = run("xprop", {"-root", "_NET_WORKAREA"});
                return last_seen.find(work_area) != std::string::npos;
            } catch (const std::runtime_error& error) {
                last_seen = error.what();
                return false;
            }
        },
        start_time);
    if (const std::optional<int> ended = manager_->wait_for_exit(0ms); !settled || ended) {
        throw std::runtime_error(
            fmt::format("openbox did not start ({}): {}; last seen: {}",
                        ended ? fmt::format("ended with {}", *ended) : "still running",
                        manager_->standard_error(), last_seen));
    }
}

std::string ManagedDisplay::run(const std::string& tool,
                                const std::vector<std::string>& args) const {
    ChildProcess process("/usr/bin/" + tool, args, environment(), dir_);
    const std::optional<int> status = process.wait_for_exit(10s);
    if (status != 0) {
        throw std::runtime_error(
            fmt::format("{} failed ({}): {}", tool, status.value_or(-1), process.standard_error()));
    }
    return process.standard_output();
}

} // namespace zuv::testing
