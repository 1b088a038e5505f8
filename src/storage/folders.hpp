#pragma once
// The two folders every file of the program lives under, found once by setup: the user's
// home folder and the application's data folder.

#include <filesystem>

namespace zuv::storage {

struct Folders {
    std::filesystem::path home;
    std::filesystem::path dataDir;
};

} // namespace zuv::storage
