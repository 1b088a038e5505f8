#pragma once
// Writing and reading a test's files whole, folders above a written file made first.

#include <filesystem>
#include <fstream>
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

} // namespace zuv::testing
