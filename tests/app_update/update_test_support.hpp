#pragma once
// Small fixtures of the update tests: files in a temporary data folder and the two kinds of
// copy.

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app_update/release_version.hpp"
#include "app_update/update_state.hpp"

namespace zuv::app_update::testing {

inline std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_text(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::set<std::string> entries_of(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

inline ReleaseVersion version(const std::string& text) {
    return parse_release_version(text).value();
}

// A copy installed as the single program file in `folder`, which is made.
inline UpdateCopy installed_copy(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return UpdateCopy{.kind = config::PackageKind::user_binary,
                      .programFile = folder / "zuv-skills"};
}

inline UpdateCopy other_copy() {
    return UpdateCopy{.kind = config::PackageKind::none, .programFile = std::nullopt};
}

} // namespace zuv::app_update::testing
