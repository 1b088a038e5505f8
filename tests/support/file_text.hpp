#pragma once
// Writing and reading a test's files whole, folders above a written file made first, and the
// names in a folder.

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace zuv::testing {

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names of the entries right inside `folder`; none while it does not exist.
inline std::set<std::string> file_names_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

} // namespace zuv::testing
