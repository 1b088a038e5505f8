// Skill fingerprints: the worked layout of the stream as a test vector, the order of the
// files, what changes a fingerprint and what does not, and the entries that are refused.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "installer/fingerprint/content_digest.hpp"
#include "installer/fingerprint/skill_fingerprint.hpp"
#include "support/temp_dir.hpp"

namespace zuv::installer {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The refusal tests compare these two texts whole with the error that skill_fingerprint returns,
// so a change of wording there has to be made here too.
constexpr char link_text[] = "Skill içine sembolik bağlantı eklenmiş.";
constexpr char non_file_text[] = "Skill içine dosya olmayan bir öğe eklenmiş.";

// Each test gets a home of its own with an empty skill folder in it. The helpers only write files
// and ask for a fingerprint or its refusal, so a test can change the folder step by step and ask
// again.
class SkillFingerprint : public ::testing::Test {
protected:
    // Makes missing parent folders, so "ref/a.txt" works at once, and replaces the content of a
    // file that exists. The stream is a temporary, closed and so flushed when the statement ends,
    // before a fingerprint reads the file.
    void put(const fs::path& relative, const std::string& content) const {
        const fs::path file = skill / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    std::string fingerprint(const fs::path& folder) const {
        auto result = skill_fingerprint(folder, bases);
        // EXPECT_TRUE does not end the test, so value_or below gives the caller a string to go on
        // with after a failure.
        EXPECT_TRUE(result.has_value()) << result.error();
        return result.value_or("");
    }

    std::string refusal(const fs::path& folder) const {
        auto result = skill_fingerprint(folder, bases);
        // A fingerprint given where a refusal was expected comes back inside this text, so the
        // comparison fails and shows the digest.
        return result ? "(fingerprint " + *result + ")" : result.error();
    }

    // Members are initialised in the order they are declared: home has to stay above bases and
    // skill, which are built from it.
    testing::TempDir home;
    storage::TrustedBases bases{home.path(), {}};
    fs::path skill = home / "skills" / "skill";

    void SetUp() override { fs::create_directories(skill); }
};

TEST_F(SkillFingerprint, TheWorkedLayoutIsTheStreamHashed) {
    put("SKILL.md", "abc");
    put("ref/a.txt", "x");
    // Each file gives its relative path, a zero byte and its content, with nothing between files:
    // 8+1+3 bytes, then 9+1+1, 23 in all. The s suffix keeps the bytes after the first zero, where
    // a plain C string would end.
    const std::string stream = "SKILL.md\0abcref/a.txt\0x"s;
    EXPECT_EQ(fingerprint(skill), sha256_hex(stream));
    // The written-out digest also pins sha256_hex, which the line above uses on the expected side.
    EXPECT_EQ(fingerprint(skill),
              "40d1ead0c836111b2a031fe17e5127a5e5eb69eb558d341385bfa40845b8446f");
}

TEST_F(SkillFingerprint, AFolderWithoutFilesHasTheDigestOfNothingWhateverFoldersItHolds) {
    const std::string nothing = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    EXPECT_EQ(fingerprint(skill), nothing);
    fs::create_directories(skill / "empty" / "deeper");
    EXPECT_EQ(fingerprint(skill), nothing);
}

TEST_F(SkillFingerprint, FilesAreFedInPathOrder) {
    put("a.md", "a");
    put("B.md", "B");
    // 'B' (0x42) sorts before 'a' (0x61), although a.md was written first.
    EXPECT_EQ(fingerprint(skill), sha256_hex("B.md\0Ba.md\0a"s));
    fs::remove(skill / "a.md");
    fs::remove(skill / "B.md");
    put("a.txt", "t");
    put("a/b", "b");
    // Compared as whole strings, "a.txt" would come first, as '.' is below '/'; by components "a"
    // is a prefix of "a.txt" and wins.
    EXPECT_EQ(fingerprint(skill), sha256_hex("a/b\0ba.txt\0t"s));
}

TEST_F(SkillFingerprint, NamesAreFedAsUtf8WithBackslashesAsSlashes) {
    put("\xff.md", "1");
    put("x\\y", "2");
    // The byte 0xff is not valid UTF-8 and is fed as the three bytes of U+FFFD. The contents are
    // separate literals because "\0" followed directly by "2" would be read as one octal escape.
    EXPECT_EQ(fingerprint(skill), sha256_hex("x/y\0"s
                                             "2"
                                             "\xEF\xBF\xBD.md\0"s
                                             "1"));
}

TEST_F(SkillFingerprint, ContentLongerThanOneReadIsFedWhole) {
    const std::string big(20000, 'q');
    put("big.bin", big);
    EXPECT_EQ(fingerprint(skill), sha256_hex("big.bin\0"s + big));
}

TEST_F(SkillFingerprint, MovingTheFolderKeepsItRenamingOrChangingAFileChangesIt) {
    put("SKILL.md", "abc");
    put("ref/a.txt", "x");
    const std::string installed = fingerprint(skill);
    fs::create_directories(home / "data" / "disabled");
    fs::rename(skill, home / "data" / "disabled" / "id");
    EXPECT_EQ(fingerprint(home / "data" / "disabled" / "id"), installed);
    // The folder goes back because the renames below work on its first place.
    fs::rename(home / "data" / "disabled" / "id", skill);

    fs::rename(skill / "ref" / "a.txt", skill / "ref" / "b.txt");
    EXPECT_NE(fingerprint(skill), installed);
    fs::rename(skill / "ref" / "b.txt", skill / "ref" / "a.txt");
    EXPECT_EQ(fingerprint(skill), installed);
    // The new content has the same length as the old, so a size alone would not tell them apart.
    put("ref/a.txt", "y");
    EXPECT_NE(fingerprint(skill), installed);
}

TEST_F(SkillFingerprint, ALinkAtAnyDepthIsRefusedNotSkipped) {
    put("SKILL.md", "abc");
    fs::create_directories(home / "elsewhere");
    std::ofstream(home / "elsewhere" / "secret") << "s";
    fs::create_symlink(home / "elsewhere" / "secret", skill / "file-link");
    EXPECT_EQ(refusal(skill), link_text);
    // Each link is removed before the next is made, so every refusal is owed to the link just
    // added.
    fs::remove(skill / "file-link");

    fs::create_directories(skill / "a" / "b");
    fs::create_directory_symlink(home / "elsewhere", skill / "a" / "b" / "folder-link");
    EXPECT_EQ(refusal(skill), link_text);
    fs::remove(skill / "a" / "b" / "folder-link");

    // Nothing exists at the target, so a check that follows links would find no entry here; the
    // link itself has to be looked at.
    fs::create_symlink(home / "nowhere", skill / "a" / "dangling");
    EXPECT_EQ(refusal(skill), link_text);
}

TEST_F(SkillFingerprint, AFifoASocketOrADeviceIsRefusedWithoutWaitingOnIt) {
    put("SKILL.md", "abc");
    // Opening a fifo to read normally blocks until a writer opens it, so the type has to be known
    // before any open, or the test would hang.
    ASSERT_EQ(::mkfifo((skill / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(refusal(skill), non_file_text);
    fs::remove(skill / "pipe");

    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket_path = (skill / "s").string();
    // sun_path has a fixed size. Being strictly below it leaves at least one zero byte of the
    // zeroed address as the terminator.
    ASSERT_LT(socket_path.size(), sizeof(address.sun_path));
    socket_path.copy(address.sun_path, socket_path.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(refusal(skill), non_file_text);
    ::close(listener);
    // Closing the socket does not remove the entry that bind made, so it is deleted by name.
    fs::remove(skill / "s");

    // Making a device node normally needs privileges; without them this part is passed over.
    if (::mknod((skill / "null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        EXPECT_EQ(refusal(skill), non_file_text);
    }
}

TEST_F(SkillFingerprint, AFolderReachedThroughALinkIsRefusedAsALinkedTarget) {
    put("SKILL.md", "abc");
    fs::create_directory_symlink(skill, home / "skills" / "alias");
    EXPECT_EQ(refusal(home / "skills" / "alias"), "Sembolik bağlantı içeren hedefe yazılamaz.");
    // "sub" does not exist, yet the link above it on the path decides the answer.
    EXPECT_EQ(refusal(home / "skills" / "alias" / "sub"),
              "Sembolik bağlantı içeren hedefe yazılamaz.");
}

TEST_F(SkillFingerprint, OfAPlaceTellsNothingThereFromAFileFromAFolder) {
    put("SKILL.md", "abc");
    // A missing place is a success that holds no value, not an error.
    EXPECT_EQ(fingerprint_skill_dir(home / "skills" / "missing", bases), std::nullopt);
    EXPECT_EQ(fingerprint_skill_dir(skill / "SKILL.md", bases).error(),
              "Expected a skill directory. Existing files were preserved.");
    EXPECT_EQ(fingerprint_skill_dir(skill, bases), fingerprint(skill));
}

} // namespace
} // namespace zuv::installer
