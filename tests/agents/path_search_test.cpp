/*
 * Checks how a command name is looked up in the folders listed in PATH. The fixture creates small
 * scripts in named folders below a temporary root, joins those folders into a PATH value, and sets
 * that value for the length of one search. The expected answer is the full path in the first
 * folder that holds an executable regular file of exactly that name.
 */
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "agents/path_search.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::agents {
namespace {

using std::filesystem::path;
using testing::ScopedEnv;

class FindOnPath : public ::testing::Test {
protected:
    // Creates `folder/name` as a file with the given mode.
    path file(const std::string& folder, const std::string& name, mode_t mode = 0755) {
        const path dir = root / folder;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / name) << "#!/bin/sh\n";
        ::chmod((dir / name).c_str(), mode);
        return dir / name;
    }
    std::optional<path> find_with(const std::string& path_value, const char* command = "codex") {
        // The variable has to be set before the search and stay set until it returns.
        ScopedEnv variable{"PATH", path_value};
        return find_on_path(command);
    }
    std::string folder(const std::string& name) { return (root / name).string(); }

    zuv::testing::TempDir root;
};

TEST_F(FindOnPath, FoldersAreSearchedInOrder) {
    const path first = file("a", "codex");
    file("b", "codex");
    EXPECT_EQ(find_with(folder("a") + ":" + folder("b")), first);
    // A folder that does not exist is passed over and the search goes on with the next.
    EXPECT_EQ(find_with(folder("missing") + ":" + folder("b")), root / "b/codex");
}

TEST_F(FindOnPath, OnlyExecutableRegularFilesCount) {
    std::filesystem::create_directories(root / "dir/codex"); // a folder named like the command
    file("plain", "codex", 0644);                            // not executable
    // The target bears another name, so it can be found only through the link called "codex".
    const path target = file("real", "codex-1.2");
    std::filesystem::create_directories(root / "linked");
    std::filesystem::create_symlink(target, root / "linked/codex");
    std::filesystem::create_directories(root / "dangling");
    std::filesystem::create_symlink(root / "nowhere", root / "dangling/codex");

    EXPECT_EQ(find_with(folder("dir")), std::nullopt);
    EXPECT_EQ(find_with(folder("plain")), std::nullopt);
    EXPECT_EQ(find_with(folder("dangling")), std::nullopt);
    // A link to an executable counts; the answer is the name in the PATH folder.
    EXPECT_EQ(find_with(folder("dir") + ":" + folder("plain") + ":" + folder("linked")),
              root / "linked/codex");
}

TEST_F(FindOnPath, EmptyAndRelativeEntriesNeverResolveAgainstTheCurrentFolder) {
    file("cwd", "codex");
    // The current folder belongs to the whole process, so it is remembered here and put back for
    // the tests that follow.
    const path before = std::filesystem::current_path();
    std::filesystem::current_path(root / "cwd");
    // An empty entry traditionally means the current folder, which holds a matching file here.
    // "../cwd" leads back to the same place, so resolving it would find the file as well.
    const std::vector<std::string> values = {"", ":", "::", ".", "./", "cwd/..:.", "../cwd"};
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(find_with(value), std::nullopt);
    }
    // The absolute entry between two empty ones is still searched.
    EXPECT_EQ(find_with(":" + folder("cwd") + ":"), root / "cwd/codex");
    std::filesystem::current_path(before);
}

TEST_F(FindOnPath, UnsetPathFindsNothing) {
    file("a", "codex");
    // The file exists, but without the variable no folder is searched and no default list takes
    // its place.
    ScopedEnv unset{"PATH", std::nullopt};
    EXPECT_EQ(find_on_path("codex"), std::nullopt);
}

TEST_F(FindOnPath, OnlyTheBareNameIsTried) {
    file("a", "codex.exe");
    file("a", "codex.sh");
    EXPECT_EQ(find_with(folder("a")), std::nullopt);
}

} // namespace
} // namespace zuv::agents
