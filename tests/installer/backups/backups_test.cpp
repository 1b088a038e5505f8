// Configuration backups: their names, their exact bytes and private permissions, and the
// pruning that keeps 20 per agent and nothing older than 30 days while never touching a file
// it does not recognise.

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "installer/backups/config_backup.hpp"
#include "installer/backups/prune_backups.hpp"
#include "support/temp_dir.hpp"

namespace zuv::installer {
namespace {

namespace fs = std::filesystem;

const std::string backup_uuid = "0f8e2a4c-1b3d-4e5f-8a9b-0c1d2e3f4a5b";
// 2026-03-01 12:00:00 UTC
constexpr std::time_t backup_now = 1772366400;

// Binary mode keeps line ends and zero bytes as they are on disk.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The mask drops the file type and keeps the permission, set-ID and sticky bits, so an unexpected
// special bit would show as well.
unsigned mode_of(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777U;
}

TEST(ConfigBackup, NameIsUtcTimeAgentUuidAndFileName) {
    EXPECT_EQ(backup_file_name(backup_now, "claude", backup_uuid, "/home/u/.claude.json"),
              "20260301-120000-claude-" + backup_uuid + "-.claude.json");
    // The path "/" has no last component, so the name ends with the dash that comes before the
    // file part.
    EXPECT_EQ(backup_file_name(0, "codex", backup_uuid, "/"),
              "19700101-000000-codex-" + backup_uuid + "-");
    // The byte 0xff is not valid UTF-8 and is replaced by U+FFFD, whose UTF-8 form is EF BF BD.
    EXPECT_EQ(backup_file_name(backup_now, "codex", backup_uuid, "/x/a\xff.toml"),
              "20260301-120000-codex-" + backup_uuid + "-a\xEF\xBF\xBD.toml");
}

TEST(ConfigBackup, CopiesTheBytesExactlyIntoAPrivateFolder) {
    testing::TempDir home;
    const fs::path data = home / "data";
    fs::create_directories(data);
    // The three contents cover Windows line ends, an empty file, and a zero byte with invalid
    // UTF-8. The last one needs its length of 4, or the string would end at the zero byte.
    for (const std::string& bytes :
         {std::string("{\"token\": \"s3cret\"}\r\n"), std::string(), std::string("a\0b\xff", 4)}) {
        auto path = write_config_backup(data, {home.path(), data}, "claude", home / ".claude.json",
                                        bytes, backup_now);
        ASSERT_TRUE(path) << path.error();
        EXPECT_EQ(path->parent_path(), data / "backups");
        EXPECT_EQ(read_all(*path), bytes);
        EXPECT_EQ(mode_of(*path), 0600U);
        // The written name must be readable by the parser, or pruning would not recognise the
        // backup later.
        EXPECT_TRUE(read_backup_name(path->filename().string())) << *path;
    }
    EXPECT_EQ(mode_of(data / "backups"), 0700U);
}

// ---- pruning ----

std::string stamp(std::time_t time) {
    return backup_file_name(time, "x", backup_uuid, "f").substr(0, 15);
}

// Padding to 12 digits gives the last group of a UUID, and makes names of equal time sort by n.
// The buffer holds those digits and the final zero.
std::string uuid_number(int n) {
    char text[13];
    std::snprintf(text, sizeof text, "%012d", n);
    return "0f8e2a4c-1b3d-4e5f-8a9b-" + std::string(text);
}

std::string backup(std::time_t time, const std::string& agent, int n,
                   const std::string& file = "config.json") {
    return stamp(time) + "-" + agent + "-" + uuid_number(n) + "-" + file;
}

// The temporary home serves as the data folder here, and its backups folder is filled with
// one-byte files. The time is read from a file's name, so a test sets an age just by choosing the
// name.
class Pruning : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder); }

    void add(const std::string& name) { std::ofstream(folder / name) << "x"; }

    std::set<std::string> left() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // The clock is fixed at backup_now, and whatever pruning reports is returned; an empty string
    // means it had nothing to report.
    std::string prune() {
        std::ostringstream errors;
        prune_config_backups(home.path(), backup_now, errors);
        return errors.str();
    }

    testing::TempDir home;
    fs::path folder = home / "backups";
};

TEST_F(Pruning, KeepsTheTwentyNewestPerAgent) {
    std::vector<std::string> codex;
    // Backup 0 is 100 seconds old and backup 20 is 2,100, far below the age limit, so only the
    // count can remove one. Each agent has 21, one too many, and codex[19] is the last that may
    // stay.
    for (int i = 0; i < 21; ++i) {
        codex.push_back(backup(backup_now - 100 * (i + 1), "codex", i));
        add(codex.back());
        add(backup(backup_now - 100 * (i + 1), "claude", i));
    }
    EXPECT_EQ(prune(), "");
    const auto names = left();
    EXPECT_EQ(names.size(), 40U) << "20 of each agent stay";
    EXPECT_FALSE(names.contains(codex.back())) << "the oldest went";
    EXPECT_TRUE(names.contains(codex[19]));
}

TEST_F(Pruning, AgeLimitIsExactlyThirtyDays) {
    const std::string at_limit = backup(backup_now - backup_age_limit_seconds, "codex", 1);
    // One second separates this backup from the one kept at the limit. The future one checks that
    // a time after now does not count as old.
    const std::string past_limit = backup(backup_now - backup_age_limit_seconds - 1, "codex", 2);
    const std::string future = backup(backup_now + 86400 * 400, "codex", 3);
    add(at_limit);
    add(past_limit);
    add(future);
    prune();
    EXPECT_EQ(left(), (std::set<std::string>{at_limit, future}));
}

// All 21 names share time, agent and file, so the UUID decides. Number 0 gives the smallest name
// and is the one removed.
TEST_F(Pruning, EqualTimesKeepTheGreaterName) {
    for (int i = 0; i < 21; ++i) {
        add(backup(backup_now - 10, "codex", i));
    }
    prune();
    EXPECT_FALSE(left().contains(backup(backup_now - 10, "codex", 0)));
    EXPECT_EQ(left().size(), 20U);
}

TEST_F(Pruning, OlderFormIsGroupedByFileNameAcrossAgents) {
    std::vector<std::string> old_form;
    for (int i = 0; i < 21; ++i) {
        // These names carry no agent, so the file name is what groups them. Of 21 mcp.json backups
        // the oldest goes.
        old_form.push_back(stamp(backup_now - 100 * (i + 1)) + "-" + uuid_number(i) + "-mcp.json");
        add(old_form.back());
    }
    // At 5,000 seconds this is older than every mcp.json backup. In a shared group it would go
    // first; it stays because other.json is a group of its own, which makes 20 + 1 files left.
    const std::string other_file = stamp(backup_now - 5000) + "-" + uuid_number(99) + "-other.json";
    add(other_file);
    prune();
    EXPECT_FALSE(left().contains(old_form.back()));
    EXPECT_TRUE(left().contains(other_file));
    EXPECT_EQ(left().size(), 21U);
}

TEST_F(Pruning, LeavesAloneWhatIsNoBackup) {
    // 100 days is past the age limit, so anything recognised as a backup would be deleted and
    // every survivor was passed over on account of its name or type.
    const std::time_t old = backup_now - 100 * 86400;
    const std::vector<std::string> untouched = {
        "notes.txt",
        "20251301-120000-codex-" + backup_uuid + "-config.toml", // month 13
        "20250230-120000-codex-" + backup_uuid + "-config.toml", // 30 February
        stamp(old) + "-Codex-" + backup_uuid + "-config.toml",   // capital letter, no older form
        stamp(old) + "-my_agent-" + backup_uuid + "-config.toml",
        stamp(old) + "-codex-not-a-uuid-config.toml",
        stamp(old) + "codex-" + backup_uuid + "-config.toml", // no "-" after the time
        "2025010-1200000-codex-" + backup_uuid + "-config.toml",
    };
    for (const std::string& name : untouched) {
        add(name);
    }
    const std::string empty_file_part = backup(old, "codex", 1, "");
    add(empty_file_part);
    // A directory with a valid backup name stays, and so does the old backup inside it, since
    // pruning does not descend.
    fs::create_directories(folder / backup(old, "codex", 2));
    add(backup(old, "codex", 2) + "/" + backup(old, "codex", 3));
    // The link has a valid backup name as well, but only regular files are pruned. The check below
    // asks about the link itself and not about its target.
    fs::create_symlink(folder / "notes.txt", folder / backup(old, "codex", 4));
    prune();
    const auto names = left();
    for (const std::string& name : untouched) {
        EXPECT_TRUE(names.contains(name)) << name;
    }
    EXPECT_FALSE(names.contains(empty_file_part)) << "an empty file part is still a backup";
    EXPECT_TRUE(fs::exists(folder / backup(old, "codex", 2) / backup(old, "codex", 3)));
    EXPECT_TRUE(fs::is_symlink(folder / backup(old, "codex", 4)));
}

TEST_F(Pruning, AMissingFolderIsNoError) {
    fs::remove_all(folder);
    EXPECT_EQ(prune(), "");
}

TEST(BackupNames, ReadsBothForms) {
    const auto current =
        read_backup_name("20260301-120000-claude-" + backup_uuid + "-.claude.json");
    ASSERT_TRUE(current);
    EXPECT_EQ(current->group, "agent:claude");
    EXPECT_EQ(current->time, backup_now);
    const auto older = read_backup_name("20260301-120000-" + backup_uuid + "-a-b.json");
    ASSERT_TRUE(older);
    // Only the first dash after the UUID is a separator; later ones belong to the file name.
    EXPECT_EQ(older->group, "file:a-b.json");
    // Capital hex digits are accepted in the UUID, although a capital letter in the agent part is
    // not.
    const auto capital_uuid = read_backup_name("20260301-120000-codex-0F8E2A4C-1B3D-4E5F-8A9B-"
                                               "0C1D2E3F4A5B-config.toml");
    ASSERT_TRUE(capital_uuid);
    EXPECT_EQ(capital_uuid->group, "agent:codex");
    EXPECT_FALSE(read_backup_name("99991231-000000-codex-" + backup_uuid + "-c"))
        << "past the range";
    EXPECT_EQ(split_backup_uuid(backup_uuid + "-rest"), "rest");
    // Without a dash after the UUID there is no file part, which differs from an empty one.
    EXPECT_FALSE(split_backup_uuid(backup_uuid));
}

} // namespace
} // namespace zuv::installer
