#pragma once
// The golden files of the support records: replies as the site sends them and the answers the
// program makes of them, read without their closing newlines.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/project_folders.hpp"

namespace zuv::site::support {

inline std::string golden_text(const std::string& name) {
    const std::filesystem::path folder =
        zuv::testing::source_folder() / "tests/site/support/golden";
    std::ifstream in(folder / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream text;
    text << in.rdbuf();
    std::string out = text.str();
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

} // namespace zuv::site::support
