#pragma once
// The two folders every file of the program lives under, found once by setup: the user's
// home folder and the application's data folder.

#include <filesystem>
#include <optional>

namespace zuv::storage {

struct Folders {
    std::filesystem::path home;
    std::filesystem::path dataDir;
};

// The folder diagnostics mode writes its reports to; empty unless the program runs in
// diagnostics mode, which this build never does.
struct DiagnosticsFolder {
    std::optional<std::filesystem::path> path;
};

} // namespace zuv::storage
