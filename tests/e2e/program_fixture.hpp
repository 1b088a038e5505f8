#pragma once
// Starts the real program with its home and data folders in a temporary folder.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "support/child_process.hpp"
#include "support/project_folders.hpp"
#include "support/temp_dir.hpp"

namespace zuv::testing {

// True while a running instance holds the data folder's lock.
inline bool lock_is_held(const std::filesystem::path& lock_file) {
    const int fd = ::open(lock_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

inline std::filesystem::path built_program(const char* name) {
    return zuv::testing::build_folder() / name;
}

// Whether the desktop asks the program for reduced motion: GTK's gtk-enable-animations, which
// the engine gives the page as prefers-reduced-motion. With it the interface draws its scenes
// and figures still, whose frames otherwise keep the software renderer busy on both cores of a
// test machine through the whole test; a test of what moves, or of how it is drawn while it
// moves, asks for full motion.
enum class Motion { reduced, full };

class ProgramFolders {
public:
    explicit ProgramFolders(Motion motion = Motion::reduced) {
        std::filesystem::create_directories(root_ / "home");
        std::filesystem::create_directories(gtk_settings().parent_path());
        std::ofstream(gtk_settings())
            << "[Settings]\ngtk-enable-animations=" << (motion == Motion::full ? "true" : "false")
            << "\n";
    }
    // The desktop's GTK settings the program reads; a test may add lines to its [Settings].
    std::filesystem::path gtk_settings() const {
        return config_home() / "gtk-3.0" / "settings.ini";
    }
    std::filesystem::path home() const { return root_ / "home"; }
    std::filesystem::path data_home() const { return root_ / "data"; }
    std::filesystem::path data_dir() const { return data_home() / "com.zuvskills.desktop"; }
    std::filesystem::path config_home() const { return root_ / "config"; }
    const std::filesystem::path& root() const { return root_.path(); }

    std::map<std::string, std::string> environment() const {
        return {
            {"HOME", home().string()},
            {"XDG_DATA_HOME", data_home().string()},
            {"XDG_CONFIG_HOME", config_home().string()},
            {"XDG_CACHE_HOME", (root_ / "cache").string()},
            {"NO_AT_BRIDGE", "1"},
            // The software renderer's compiled shaders are kept in the build folder for every
            // program the tests start: with the temporary cache folder each web process compiled
            // them anew, which took over a third of its time. The cache holds only the shaders'
            // machine code, nothing the program reads or shows.
            {"MESA_SHADER_CACHE_DIR", (build_folder() / "test-shader-cache").string()},
            // Empty is unset for the agent registry: the agents' folders lie below the
            // temporary home whatever the caller's environment names.
            {"CODEX_HOME", ""},
            {"CLAUDE_CONFIG_DIR", ""},
            {"PI_CONFIG_DIR", ""},
            {"PI_CODING_AGENT_DIR", ""},
        };
    }

    std::unique_ptr<ChildProcess> start(const std::vector<std::string>& args = {}) const {
        return std::make_unique<ChildProcess>(built_program("zuv-skills"), args, environment(),
                                              root_.path());
    }

private:
    TempDir root_;
};

} // namespace zuv::testing
