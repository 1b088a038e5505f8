// Staging a checked archive as a skill folder: the files land under the target through the
// journal with their fingerprint, the folders made on the way are listed, a folder that took
// the target's place is kept, and nothing staged can be run whatever the archive said.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "installer/archive/archive_check.hpp"
#include "installer/archive/zip_builder.hpp"
#include "installer/fingerprint/skill_fingerprint.hpp"
#include "installer/staging/staging_world.hpp"

namespace zuv::installer {
namespace {

using test::StagingWorld;
namespace fs = std::filesystem;

// Stages small skills in a fresh StagingWorld and compares the result on disk with the record in
// the store. The tests cover a plain install, an install whose parent folders are missing, a
// target taken by someone else, and an archive that asks for unusual permissions. Except in the
// last test, the file lists go straight to staging; there the archive passes through
// check_clawhub_archive first, so its attributes get their chance to matter.
const std::vector<ArchiveFile> demo_skill_files = {
    {"SKILL.md", "# Demo"}, {"ref/deep/a.txt", "x"}, {"ref/b.txt", ""}};

TEST(StageSkillFiles, TheFilesLandUnderTheTargetAndTheRecordIsCommitted) {
    StagingWorld world;
    const auto staged = world.stage(demo_skill_files);
    ASSERT_TRUE(staged.has_value()) << staged.error();

    EXPECT_EQ(StagingWorld::read_file(world.target() / "SKILL.md"), "# Demo");
    EXPECT_EQ(StagingWorld::read_file(world.target() / "ref/deep/a.txt"), "x");
    // An empty file must still be created, so its existence is checked rather than its content.
    EXPECT_TRUE(fs::is_regular_file(world.target() / "ref/b.txt"));
    EXPECT_EQ(world.staging_folders(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(world.data() / "pending-agent-change.json"));

    // Computed again from the files at the target, so the recorded hash is held to what landed
    // there, not to what was handed in.
    const auto fingerprint = skill_fingerprint(world.target(), {world.home(), world.data()});
    ASSERT_TRUE(fingerprint.has_value()) << fingerprint.error();
    EXPECT_EQ(world.staged.hash, *fingerprint);
    EXPECT_EQ(world.staged.revision, test::revision);
    EXPECT_EQ(world.staged.path, world.target().string());
    const storage::Store store = world.stored();
    EXPECT_EQ(store.installed, std::vector<storage::Installed>{world.staged});
    ASSERT_EQ(store.history.size(), 1U);
    EXPECT_EQ(store.history.front().action, "install");
    // The workspace in memory must agree with the stored state after the commit, or later work on
    // it would start from old data.
    EXPECT_EQ(world.workspace.store, store);
}

struct MissingFolders {
    const char* name;
    std::vector<ArchiveFile> files;
    bool installs;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the row.
void PrintTo(const MissingFolders& row, std::ostream* out) {
    *out << row.name;
}

class StagingIntoMissingFolders : public ::testing::TestWithParam<MissingFolders> {};

TEST_P(StagingIntoMissingFolders, ListsTheSkillsFolderAndItsParentWhetherOrNotItInstalls) {
    StagingWorld world;
    // A precondition: were the parent already there, the list below would rightly hold fewer
    // folders.
    ASSERT_FALSE(fs::exists(world.skills().parent_path()));
    const auto staged = world.stage(GetParam().files);
    EXPECT_EQ(staged.has_value(), GetParam().installs);

    // The deeper folder comes first. The list is the same for the failed row, because the folders
    // stay behind and must remain known as created.
    EXPECT_EQ(
        world.created_dirs(),
        (std::vector<std::string>{world.skills().string(), world.skills().parent_path().string()}));
    EXPECT_EQ(world.staging_folders(), std::vector<std::string>{});
    EXPECT_EQ(fs::exists(world.target()), GetParam().installs);
}

INSTANTIATE_TEST_SUITE_P(
    Staging, StagingIntoMissingFolders,
    ::testing::Values(MissingFolders{"Installed", demo_skill_files, true},
                      // validate_relative_path refuses it once the staging folder is made.
                      MissingFolders{
                          "FailedWhileWriting", {{"SKILL.md", "a"}, {"../x", "b"}}, false}),
    [](const ::testing::TestParamInfo<MissingFolders>& row) {
        // GoogleTest allows only letters, digits and underscores in these names, so a new row's
        // name must have no spaces.
        return std::string(row.param.name);
    });

TEST(StageSkillFiles, AFolderThatTookTheTargetIsKeptWithTheOtherSkills) {
    // The install command refuses a target that is taken before it stages; a folder there now
    // stands for one that another program made while the files were written.
    StagingWorld world;
    StagingWorld::write_file(world.target() / "mine.md", "the user's");
    StagingWorld::write_file(world.skills() / "other" / "SKILL.md", "# Other");

    const auto staged = world.stage(demo_skill_files);
    ASSERT_FALSE(staged.has_value());
    EXPECT_EQ(staged.error(), "Kurulum sırasında hedef klasör oluşturulmuş. Dosyalar korundu.");

    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(world.skills())) {
        entries.push_back(entry.path().lexically_relative(world.skills()).string());
    }
    // Directory iteration has no promised order, so the entries are sorted before they are
    // compared.
    std::ranges::sort(entries);
    // The exact list also rules out leftovers: no staging folder, and no SKILL.md mixed into the
    // folder that took the target.
    EXPECT_EQ(entries,
              (std::vector<std::string>{"demo", "demo/mine.md", "other", "other/SKILL.md"}));
    EXPECT_EQ(StagingWorld::read_file(world.target() / "mine.md"), "the user's");
    EXPECT_EQ(world.stored().installed, std::vector<storage::Installed>{});
    EXPECT_FALSE(fs::exists(world.data() / "pending-agent-change.json"));
}

// Sets the process's umask for one test.
class ScopedUmask {
public:
    // umask returns the mask it replaces, which the destructor puts back, so later tests in the
    // process are not affected.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }
    // A copy would restore the old mask when it is destroyed, possibly while the original still
    // needs the new one.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t old_;
};

// lstat looks at the entry itself, not at what a link points to. Keeping 07777 includes the
// setuid, setgid and sticky bits, so equality with 0644 or 0755 also proves that those are clear.
mode_t permission_bits(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(StageSkillFiles, StagedFilesGetTheUmasksModesWhateverTheArchiveSaid) {
    // Fixes the expected modes whatever the caller's umask: 0666 without 022 is 0644 for files,
    // 0777 without 022 is 0755 for folders.
    const ScopedUmask mask(022);
    using test::unix_attributes;
    // The entries ask for setuid (0104755), a sticky folder open to all (041777), setuid with
    // setgid (0106777) and owner-only execution (0100700). None of these may reach the disk.
    const std::string archive =
        test::ZipBuilder()
            .entry(
                {.name = "SKILL.md", .content = "# Demo", .attributes = unix_attributes(0104755)})
            .entry({.name = "bin/",
                    .content = "",
                    .folder = true,
                    .attributes = unix_attributes(041777)})
            .entry({.name = "bin/tool",
                    .content = "#!/bin/sh",
                    .attributes = unix_attributes(0106777)})
            .entry(
                {.name = "run.sh", .content = "#!/bin/sh", .attributes = unix_attributes(0100700)})
            .bytes();
    const auto files = check_clawhub_archive(archive);
    ASSERT_TRUE(files.has_value()) << files.error();

    StagingWorld world;
    const auto staged = world.stage(*files);
    ASSERT_TRUE(staged.has_value()) << staged.error();
    for (const char* file : {"SKILL.md", "bin/tool", "run.sh"}) {
        EXPECT_EQ(permission_bits(world.target() / file), 0644) << file;
    }
    // The target folder has no entry in the archive, while "bin" has one with its own mode; both
    // must end up the same.
    for (const fs::path& folder : {world.target(), world.target() / "bin"}) {
        EXPECT_EQ(permission_bits(folder), 0755) << folder;
    }
}

} // namespace
} // namespace zuv::installer
