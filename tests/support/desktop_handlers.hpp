#pragma once
// The desktop's default handlers for one test: a recording program installed as an application
// in the test's own XDG data folder and made, in its XDG config folder's mimeapps.list, the
// default for a few types. Whatever GIO (or anything else that reads these folders) launches it
// with is appended to a file, one argument a line, and read back here.
//
//   ProgramFolders folders;
//   RecordingDesktopHandler handler(folders.data_home(), folders.config_home());
//   ... the program under test opens a folder ...
//   handler.wait_for_arguments(1, 10s)  // {"/tmp/zuv-test-.../data/com.zuvskills.desktop"}
//
// The recording program's Exec line takes "%u": a link arrives as it stands, a local folder as
// GIO chooses to hand it (its path, as GLib 2.74 does, or its file:// URI); opened_path() reads
// either back as a path.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.hpp"

namespace zuv::testing {

// The types a handler takes when none are named: folders and https links.
inline const std::vector<std::string> folder_and_link_types = {"inode/directory",
                                                               "x-scheme-handler/https"};

class RecordingDesktopHandler {
public:
    // `data_home` and `config_home`: the XDG_DATA_HOME and XDG_CONFIG_HOME the opening program
    // runs with; the application goes to `data_home`/applications, the defaults to
    // `config_home`/mimeapps.list (both created, an existing mimeapps.list replaced).
    RecordingDesktopHandler(const std::filesystem::path& data_home,
                            const std::filesystem::path& config_home,
                            const std::vector<std::string>& types = folder_and_link_types);
    RecordingDesktopHandler(const RecordingDesktopHandler&) = delete;
    RecordingDesktopHandler& operator=(const RecordingDesktopHandler&) = delete;

    // The desktop file's name, as mimeapps.list names it.
    static constexpr std::string_view desktop_file_name = "zuv-test-recording-handler.desktop";

    // The variables an opening program needs to find this handler.
    std::map<std::string, std::string> environment() const;

    // Every argument the handler was launched with so far, in order.
    std::vector<std::string> arguments() const;
    // The arguments once there are at least `count`, or what there is when `limit` passes.
    std::vector<std::string> wait_for_arguments(std::size_t count,
                                                std::chrono::milliseconds limit) const;

private:
    std::filesystem::path data_home_;
    std::filesystem::path config_home_;
    TempDir own_; // the recording program and its record
};

// The local path an argument names: a file:// URI (with an empty or "localhost" host,
// percent escapes decoded) or an absolute path; none for anything else.
std::optional<std::filesystem::path> opened_path(std::string_view argument);

} // namespace zuv::testing
