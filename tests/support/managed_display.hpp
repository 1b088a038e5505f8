#pragma once
// A display of the test's own with a window manager on it: an Xvfb server and openbox, whose
// bottom margin stands for a panel, so that the work area is smaller than the screen. Tests
// that need what a window manager does (maximize, the work area) run their programs on it;
// the test command's shared display has none.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/child_process.hpp"

namespace zuv::testing {

class ManagedDisplay {
public:
    struct Layout {
        int width = 0;
        int height = 0;
        int bottom_panel = 0; // pixels of the screen's bottom that the work area leaves out
    };

    // Throws when the server or the window manager does not come up.
    ManagedDisplay(Layout layout, const std::filesystem::path& dir);
    ManagedDisplay(const ManagedDisplay&) = delete;
    ManagedDisplay& operator=(const ManagedDisplay&) = delete;

    const std::string& name() const { return name_; }
    // The entries that put a program on this display.
    std::map<std::string, std::string> environment() const { return {{"DISPLAY", name_}}; }

    // Runs an X client tool (a program in /usr/bin) on this display and gives its standard
    // output; throws when it fails.
    std::string run(const std::string& tool, const std::vector<std::string>& args) const;

private:
    std::filesystem::path dir_;
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
    std::unique_ptr<ChildProcess> manager_;
};

} // namespace zuv::testing
