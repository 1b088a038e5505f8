// The recording desktop handler as GIO sees it: `gio open`, run with the handler's XDG folders,
// launches the recording program for a folder and for an https link, and the record holds what
// it was handed.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/child_process.hpp"
#include "support/desktop_handlers.hpp"
#include "support/temp_dir.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;

// Runs `gio open target` with the handler's folders; its exit status.
std::optional<int> gio_open(const RecordingDesktopHandler& handler, const std::string& target,
                            const std::filesystem::path& output_dir) {
    ChildProcess gio("/usr/bin/gio", {"open", target}, handler.environment(), output_dir);
    return gio.wait_for_exit(30s);
}

TEST(RecordingDesktopHandler, GioOpenHandsItAFolderAndALink) {
    TempDir root;
    const std::filesystem::path folder = root / "a folder with spaces";
    std::filesystem::create_directories(folder);
    RecordingDesktopHandler handler(root / "data", root / "config");
    ASSERT_TRUE(handler.arguments().empty());

    ASSERT_EQ(gio_open(handler, folder.string(), root.path()), 0);
    const std::vector<std::string> first = handler.wait_for_arguments(1, 30s);
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(opened_path(first[0]), folder) << first[0];

    const std::string link = "https://zuvskills.example/u/ada?tab=skills";
    ASSERT_EQ(gio_open(handler, link, root.path()), 0);
    const std::vector<std::string> both = handler.wait_for_arguments(2, 30s);
    ASSERT_EQ(both.size(), 2U);
    EXPECT_EQ(both[1], link);
}

TEST(RecordingDesktopHandler, OpenedPathReadsFileUrisAndPaths) {
    struct PathCase {
        std::string argument;
        std::optional<std::filesystem::path> path;
    };
    const std::vector<PathCase> cases = {
        {"/tmp/zuv-test-1/data", "/tmp/zuv-test-1/data"},
        {"file:///tmp/zuv-test-1/data", "/tmp/zuv-test-1/data"},
        {"file://localhost/tmp/data", "/tmp/data"},
        {"file:///tmp/a%20folder/%C3%BC", "/tmp/a folder/\xC3\xBC"},
        {"file://elsewhere/tmp/data", std::nullopt},
        {"https://zuvskills.example/", std::nullopt},
        {"relative/data", std::nullopt},
        {"", std::nullopt},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(opened_path(c.argument), c.path) << c.argument;
    }
}

} // namespace
} // namespace zuv::testing
