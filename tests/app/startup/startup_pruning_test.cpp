// Start-up prunes the configuration backups once, on a thread of its own: copies past the age
// limit go soon after setup, while fresh copies and files that are no backups stay.

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "app/headless_app.hpp"
#include "installer/backups/config_backup.hpp"
#include "installer/backups/prune_backups.hpp"
#include "support/temp_dir.hpp"

namespace zuv::app {
namespace {

namespace fs = std::filesystem;

constexpr char uuid[] = "0f8e2a4c-1b3d-4e5f-8a9b-0c1d2e3f4a5b";

fs::path add_backup(const fs::path& data, std::time_t time, const std::string& agent) {
    const fs::path path =
        installer::backups_folder(data) / installer::backup_file_name(time, agent, uuid, "c.json");
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "{}";
    return path;
}

// True once `path` is gone; false when it is still there after a generous wait.
bool disappears(const fs::path& path) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (fs::exists(fs::symlink_status(path))) {
        if (std::chrono::steady_clock::now() > give_up) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(StartupPruning, SetupPrunesOldBackupsOnce) {
    zuv::testing::TempDir home;
    zuv::testing::TempDir data;
    const std::time_t now = std::time(nullptr);
    const fs::path old =
        add_backup(data.path(), now - installer::backup_age_limit_seconds - 3600, "claude");
    const fs::path fresh = add_backup(data.path(), now - 60, "codex");
    const fs::path note = installer::backups_folder(data.path()) / "notes.txt";
    std::ofstream(note) << "mine";

    HeadlessApp app;
    const auto ready = app.setup({.home = home.path(), .data_dir = data.path()});
    ASSERT_TRUE(ready) << ready.error();

    EXPECT_TRUE(disappears(old)) << "the start-up pruning did not run";
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(note));
}

} // namespace
} // namespace zuv::app
