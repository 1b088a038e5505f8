/*
 * Checks the JSON list, kept in the data folder, of the folders and files that were created.
 * Folders go in through record_created_dirs and leave through remove_created_dirs, which also
 * deletes them from disk; files go in through record_created_file, are looked up with
 * find_created_file and struck with forget_created_file. Many tests compare the whole text of the
 * list, which pins its key order, indentation and missing final newline. The others set up disk
 * states, such as a folder in the list's place or a linked folder, and check what is left alone.
 */
#include <vector>

#include <gtest/gtest.h>

#include "storage/created/created_files.hpp"
#include "storage/file_test_support.hpp"
#include "support/temp_dir.hpp"

namespace zuv::storage {
namespace {

namespace fs = std::filesystem;
using test::read_text;
using test::write_text;

class CreatedFilesList : public ::testing::Test {
protected:
    testing::TempDir temp;
    fs::path data = temp / "data";
    fs::path agent = temp / "agent";
    // The name CreatedFiles gives its list inside the data folder; the tests read and damage the
    // list through this path.
    fs::path list_file = data / "created.json";
    // Built from data, so it must be declared after it. SetUp runs later, so the constructor has
    // to cope with a data folder that does not exist yet.
    CreatedFiles created{data};

    void SetUp() override { fs::create_directories(data); }
};

TEST_F(CreatedFilesList, FoldersAreListedOnceInOrder) {
    // The third entry is the first with a trailing slash and counts as the same folder, so this
    // call lists two.
    const std::vector<fs::path> first = {agent / "skills", agent, agent / "skills/"};
    ASSERT_TRUE(created.record_created_dirs(first));
    // "skills" is already listed and keeps its first place; only "mcp" is appended, giving skills,
    // agent, mcp.
    const std::vector<fs::path> second = {agent / "mcp", agent / "skills"};
    ASSERT_TRUE(created.record_created_dirs(second));

    EXPECT_EQ(read_text(list_file), "{\n"
                                    "  \"dirs\": [\n"
                                    "    \"" +
                                        (agent / "skills").string() +
                                        "\",\n"
                                        "    \"" +
                                        agent.string() +
                                        "\",\n"
                                        "    \"" +
                                        (agent / "mcp").string() +
                                        "\"\n"
                                        "  ],\n"
                                        "  \"files\": []\n"
                                        "}");
}

TEST_F(CreatedFilesList, RecordingNothingCreatesNoFile) {
    ASSERT_TRUE(created.record_created_dirs({}));
    EXPECT_FALSE(fs::exists(list_file));
}

TEST_F(CreatedFilesList, FilesAreRecordedOnlyWhenAbsentOrBlankAndTheFirstRecordStays) {
    const fs::path blank = agent / "blank.json";
    const fs::path fresh = agent / "fresh.json";
    // Whitespace alone counts as blank, and the exact text is kept as the "before" value.
    ASSERT_TRUE(created.record_created_file(blank, "\n  "));
    ASSERT_TRUE(created.record_created_file(fresh, std::nullopt));
    // A second record for the same path must not replace the first: "before" stays "\n  " and does
    // not become null.
    ASSERT_TRUE(created.record_created_file(blank, std::nullopt));
    // A file that already had content is not listed, yet the call reports success; the same goes
    // for the next one, whose bytes are neither blank nor valid UTF-8.
    ASSERT_TRUE(created.record_created_file(agent / "full.json", "{\"theme\":1}"));
    ASSERT_TRUE(created.record_created_file(agent / "binary.json", "\xff "));

    EXPECT_EQ(created.find_created_file(blank), (CreatedFile{blank, "\n  "}));
    EXPECT_EQ(created.find_created_file(fresh), (CreatedFile{fresh, std::nullopt}));
    EXPECT_EQ(created.find_created_file(agent / "full.json"), std::nullopt);
    EXPECT_EQ(created.find_created_file(agent / "binary.json"), std::nullopt);
    EXPECT_EQ(read_text(list_file), "{\n"
                                    "  \"dirs\": [],\n"
                                    "  \"files\": [\n"
                                    "    {\n"
                                    "      \"path\": \"" +
                                        blank.string() +
                                        "\",\n"
                                        "      \"before\": \"\\n  \"\n"
                                        "    },\n"
                                        "    {\n"
                                        "      \"path\": \"" +
                                        fresh.string() +
                                        "\",\n"
                                        "      \"before\": null\n"
                                        "    }\n"
                                        "  ]\n"
                                        "}");

    // The "." component is ignored when paths are compared, so this strikes the entry recorded
    // without it and leaves the other one.
    ASSERT_TRUE(created.forget_created_file(agent / "." / "blank.json"));
    EXPECT_EQ(created.find_created_file(blank), std::nullopt);
    EXPECT_EQ(created.find_created_file(fresh), (CreatedFile{fresh, std::nullopt}));
}

TEST_F(CreatedFilesList, AListThatIsNoJsonIsReplacedByTheNextRecord) {
    write_text(list_file, "not json {");
    // A list that cannot be parsed is read as an empty one, not reported as an error.
    EXPECT_EQ(created.find_created_file(agent / "x"), std::nullopt);
    const std::vector<fs::path> dirs = {agent};
    ASSERT_TRUE(created.record_created_dirs(dirs));
    EXPECT_EQ(read_text(list_file),
              "{\n  \"dirs\": [\n    \"" + agent.string() + "\"\n  ],\n  \"files\": []\n}");
}

TEST_F(CreatedFilesList, AListThatCannotBeReadIsNeverOverwritten) {
    // A folder in the list's place: reading fails with something other than "missing".
    fs::create_directories(list_file / "keep");
    const std::vector<fs::path> dirs = {agent};
    // The braces run the four changing calls before the loop body starts, so the checks look at
    // their collected results.
    for (const auto& result :
         {created.record_created_dirs(dirs), created.record_created_file(agent / "c", ""),
          created.forget_created_file(agent / "c"), created.remove_created_dirs(agent)}) {
        ASSERT_FALSE(result.has_value());
        EXPECT_TRUE(result.error().starts_with("Could not read the created-files list: "))
            << result.error();
    }
    // The lookup has no way to return an error, so an unreadable list looks like a missing entry.
    EXPECT_EQ(created.find_created_file(agent / "c"), std::nullopt);
    EXPECT_TRUE(fs::is_directory(list_file / "keep"));
}

TEST_F(CreatedFilesList, AFolderPathThatIsNoUtf8FailsTheWrite) {
    // One valid path and one that JSON text cannot hold: the call fails as a whole, and the valid
    // one is not saved either.
    const std::vector<fs::path> dirs = {agent, agent / "\xff"};
    EXPECT_EQ(created.record_created_dirs(dirs).error(), "path contains invalid UTF-8 characters");
    EXPECT_FALSE(fs::exists(list_file));
}

TEST_F(CreatedFilesList, RemovingStopsAtANonEmptyParent) {
    const fs::path skills = agent / "skills";
    const fs::path item = skills / "item";
    fs::create_directories(item);
    fs::create_directories(skills / "other");
    const std::vector<fs::path> dirs = {agent, skills, item};
    ASSERT_TRUE(created.record_created_dirs(dirs));

    // The item is empty and goes; its parent "skills" still holds "other", so the walk ends there
    // and both remaining folders stay listed.
    ASSERT_TRUE(created.remove_created_dirs(item));
    EXPECT_FALSE(fs::exists(item));
    EXPECT_TRUE(fs::is_directory(skills / "other"));
    EXPECT_EQ(read_text(list_file), "{\n  \"dirs\": [\n    \"" + agent.string() + "\",\n    \"" +
                                        skills.string() + "\"\n  ],\n  \"files\": []\n}");
}

TEST_F(CreatedFilesList, RemovingWalksUpListedEmptyFoldersAndStrikesMissingOnes) {
    const fs::path skills = agent / "skills";
    const fs::path item = skills / "item";
    // The item is listed below but does not exist on disk.
    fs::create_directories(skills);
    const std::vector<fs::path> dirs = {agent, skills, item};
    ASSERT_TRUE(created.record_created_dirs(dirs));

    ASSERT_TRUE(created.remove_created_dirs(item));
    // The missing item is struck, which lets the walk go on: "skills" is empty and is removed, and
    // that leaves "agent" empty as well.
    EXPECT_FALSE(fs::exists(agent));
    // The walk ends here, at a folder that is not listed and still holds the data folder.
    EXPECT_TRUE(fs::is_directory(temp.path()));
    EXPECT_EQ(read_text(list_file), "{\n  \"dirs\": [],\n  \"files\": []\n}");
}

TEST_F(CreatedFilesList, RemovingLeavesALinkedFolderAndTheList) {
    fs::create_directories(temp / "target");
    fs::create_directories(agent);
    // The link leads to an empty folder, so a check that followed it would take it for a removable
    // one.
    fs::create_directory_symlink(temp / "target", agent / "skills");
    const std::vector<fs::path> dirs = {agent / "skills"};
    ASSERT_TRUE(created.record_created_dirs(dirs));
    const std::string before = read_text(list_file);

    // Leaving the link in place counts as success, and its entry stays in the list.
    ASSERT_TRUE(created.remove_created_dirs(agent / "skills"));
    EXPECT_TRUE(fs::is_symlink(agent / "skills"));
    EXPECT_TRUE(fs::is_directory(temp / "target"));
    EXPECT_EQ(read_text(list_file), before);
}

TEST_F(CreatedFilesList, RemovingAnUnlistedFolderTouchesNothing) {
    // Empty, so being absent from the list is the one thing that keeps it.
    fs::create_directories(agent / "skills");
    ASSERT_TRUE(created.remove_created_dirs(agent / "skills"));
    EXPECT_TRUE(fs::is_directory(agent / "skills"));
    EXPECT_FALSE(fs::exists(list_file));
}

} // namespace
} // namespace zuv::storage
