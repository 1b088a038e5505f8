#pragma once
// A fixture with a home and a data folder of its own and the reports state over them, and the
// private reports folder's files read and planted byte for byte.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "reports/reports_state.hpp"
#include "support/temp_dir.hpp"

namespace zuv::reports::test {

class ReportsFolderTest : public ::testing::Test {
protected:
    std::filesystem::path file(std::string_view name) const { return state.privateDir / name; }
    // The file's bytes; none when it cannot be opened.
    std::optional<std::string> read_if(std::string_view name) const {
        std::ifstream in(file(name), std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    std::string read(std::string_view name) const { return read_if(name).value_or(""); }
    void plant(std::string_view name, std::string_view bytes) const {
        std::filesystem::create_directories(state.privateDir);
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    static unsigned mode_of(const std::filesystem::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    }

    zuv::testing::TempDir home;
    zuv::testing::TempDir data;
    ReportsState state = init_reports_state(home.path(), data.path());
};

} // namespace zuv::reports::test
