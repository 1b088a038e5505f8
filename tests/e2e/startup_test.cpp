/*
 * Starts the real program as a child process and judges its start-up from outside, by its exit
 * status, its standard error, the files it leaves and the lock on app.lock in the data folder. A
 * held lock serves as the sign that an instance is up, so tests wait for it before they go on; the
 * file's mere presence says nothing. Starts that must fail are expected to end by themselves with
 * a status other than zero and a text saying why. Each test has its own ProgramFolders, so its
 * lock and data are apart from those of the others.
 */
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "program_fixture.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;

// Only how long to wait before giving up on a start or an end: a loaded machine starts the
// program slowly.
constexpr auto give_up = 60s;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(Startup, SecondInstanceEndsWhileTheFirstRunsOn) {
    ProgramFolders folders;
    auto first = folders.start();
    // Without this wait the two starts would race, and either could become the one that is
    // refused.
    ASSERT_TRUE(eventually([&] { return lock_is_held(folders.data_dir() / "app.lock"); }, give_up))
        << first->standard_error();

    auto second = folders.start();
    // An empty status means that the time ran out with the process still running.
    const auto status = second->wait_for_exit(give_up);
    ASSERT_TRUE(status) << "the second instance kept running";
    EXPECT_NE(*status, 0);
    EXPECT_NE(second->standard_error().find("ZUV skills zaten çalışıyor."), std::string::npos)
        << second->standard_error();

    // The refused start must leave the first instance and its lock as they were.
    EXPECT_TRUE(first->running());
    EXPECT_TRUE(lock_is_held(folders.data_dir() / "app.lock"));
}

TEST(Startup, StaleLockFileNeitherBlocksNorIsTruncated) {
    ProgramFolders folders;
    std::filesystem::create_directories(folders.data_dir());
    const std::string leftover = "left by an instance that was killed";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program starts.
    std::ofstream(folders.data_dir() / "app.lock") << leftover;

    auto program = folders.start();
    ASSERT_TRUE(eventually([&] { return lock_is_held(folders.data_dir() / "app.lock"); }, give_up))
        << program->standard_error();
    // The unchanged text shows that taking the lock opens the file without emptying it.
    EXPECT_EQ(read_file(folders.data_dir() / "app.lock"), leftover);

    // A killed instance leaves its lock file behind; the next start takes it again.
    program->kill_now();
    auto next = folders.start();
    EXPECT_TRUE(eventually([&] { return lock_is_held(folders.data_dir() / "app.lock"); }, give_up))
        << next->standard_error();
    EXPECT_EQ(read_file(folders.data_dir() / "app.lock"), leftover);
}

TEST(Startup, FileInPlaceOfTheDataFolderEndsStartupWithoutALock) {
    ProgramFolders folders;
    std::filesystem::create_directories(folders.data_home());
    std::ofstream(folders.data_dir()) << "not a folder";

    auto program = folders.start();
    const auto status = program->wait_for_exit(give_up);
    ASSERT_TRUE(status);
    EXPECT_NE(*status, 0);
    // The system's own text for EEXIST, met when a folder is to be made where a file stands.
    EXPECT_NE(program->standard_error().find("File exists"), std::string::npos)
        << program->standard_error();
    EXPECT_EQ(read_file(folders.data_dir()), "not a folder");
    // Nor may the lock land one level up, beside the file that blocks the folder.
    EXPECT_FALSE(std::filesystem::exists(folders.data_home() / "app.lock"));
}

TEST(Startup, AFailureBesideTheWebProcessEndsStartUpWithItsTextAndNoWindow) {
    ProgramFolders folders;
    const auto marks = folders.root() / "marks.txt";
    auto environment = folders.environment();
    // Read by the half of setup that runs while the web process starts; fatal when wrong.
    environment["ZUV_PACKAGE_KIND"] = "boxed";
    environment["ZUV_STARTUP_MARKS"] = marks.string();
    // Started directly and not through folders.start(), because this run needs the changed
    // environment.
    ChildProcess program(built_program("zuv-skills"), {}, environment, folders.root());
    const auto status = program.wait_for_exit(give_up);
    ASSERT_TRUE(status) << "the program kept running";
    EXPECT_NE(*status, 0);
    EXPECT_NE(program.standard_error().find(
                  "ZUV skills could not start: ZUV_PACKAGE_KIND is neither none nor "
                  "user-binary: boxed"),
              std::string::npos)
        << program.standard_error();
    const std::string seen = read_file(marks);
    // This mark proves that the file was written and the web side had begun; on an empty file the
    // next check would pass without meaning anything.
    EXPECT_NE(seen.find("web views loading"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("windows shown"), std::string::npos) << seen;
    EXPECT_FALSE(lock_is_held(folders.data_dir() / "app.lock"));
}

TEST(Startup, DataFolderIsPrivate) {
    ProgramFolders folders;
    auto program = folders.start();
    ASSERT_TRUE(eventually([&] { return lock_is_held(folders.data_dir() / "app.lock"); }, give_up));
    const auto perms = std::filesystem::status(folders.data_dir()).permissions();
    // The mask leaves only the read, write and execute bits, which must be exactly 0700; a folder
    // with 0755 would fail.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

} // namespace
} // namespace zuv::testing
