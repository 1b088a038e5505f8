// Archives the checks accept: which entries become the skill's files, in central directory
// order with their bytes, at the limits and with the names and modes that only look odd.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/archive/archive_check.hpp"
#include "installer/archive/entry_mode.hpp"
#include "installer/archive/entry_name.hpp"
#include "installer/archive/zip_builder.hpp"

namespace zuv::installer {
namespace {

using test::mib20;
using test::unix_attributes;
using test::zeros;
using test::ZipBuilder;
using test::ZipEntry;

// A refusal is recorded as a failure with its text, and the empty list returned in its place lets
// the caller's comparison still run. The message operand is evaluated only when the expectation
// fails, so error() is never called on a result that holds files.
std::vector<ArchiveFile>
accepted(const std::expected<std::vector<ArchiveFile>, std::string>& checked) {
    EXPECT_TRUE(checked.has_value()) << checked.error();
    return checked.value_or(std::vector<ArchiveFile>{});
}

// Paths only, for archives whose bytes are large.
std::vector<std::string> paths_of(const std::vector<ArchiveFile>& files) {
    std::vector<std::string> paths;
    for (const ArchiveFile& file : files) {
        paths.push_back(file.path);
    }
    return paths;
}

// A revision archive as GitHub makes it: one top folder, folder entries before their files.
std::string revision_archive() {
    return ZipBuilder()
        .folder("demo-0123abc/")
        .file("demo-0123abc/README.md", "readme")
        .file("demo-0123abc/SKILL.md", "# Root skill")
        .folder("demo-0123abc/skills/")
        .folder("demo-0123abc/skills/pdf/")
        .file("demo-0123abc/skills/pdf/forms/fill.md", "fill")
        .file("demo-0123abc/skills/pdf/SKILL.md", "# PDF")
        .folder("demo-0123abc/skills/pdf-tools/")
        .file("demo-0123abc/skills/pdf-tools/SKILL.md", "# PDF tools")
        .file("stray.txt", "outside the top folder")
        .bytes();
}

TEST(RepoArchive, TheTopFolderItselfGivesEveryFileBelowIt) {
    EXPECT_EQ(accepted(check_repo_archive(revision_archive(), ".")),
              (std::vector<ArchiveFile>{{"README.md", "readme"},
                                        {"SKILL.md", "# Root skill"},
                                        {"skills/pdf/forms/fill.md", "fill"},
                                        {"skills/pdf/SKILL.md", "# PDF"},
                                        {"skills/pdf-tools/SKILL.md", "# PDF tools"}}));
}

TEST(RepoArchive, ADirectoryGivesOnlyItsOwnFilesNotThoseOfALongerNamedSibling) {
    EXPECT_EQ(accepted(check_repo_archive(revision_archive(), "skills/pdf")),
              (std::vector<ArchiveFile>{{"forms/fill.md", "fill"}, {"SKILL.md", "# PDF"}}));
}

// The skipped path is compared whole and with its letter case: the same name in a subfolder and
// the same name in capitals both remain as files.
TEST(ClawHubArchive, OnlyTheRootMetaFileIsPassedOver) {
    const std::string archive = ZipBuilder()
                                    .file("_meta.json", R"({"slug":"demo"})")
                                    .file("SKILL.md", "# Demo")
                                    .file("ref/_meta.json", "kept")
                                    .file("_META.json", "kept too")
                                    .bytes();
    EXPECT_EQ(accepted(check_clawhub_archive(archive)),
              (std::vector<ArchiveFile>{
                  {"SKILL.md", "# Demo"}, {"ref/_meta.json", "kept"}, {"_META.json", "kept too"}}));
}

TEST(ClawHubArchive, AContentLongerThanItsDeclaredSizeIsReadToItsEnd) {
    const std::string content(1000, 'x');
    std::string archive = ZipBuilder().file("SKILL.md", content).bytes();
    // The entry holds 1000 bytes while both of its headers now say 17. A reader that trusted the
    // declared size would return a shortened SKILL.md.
    test::patch_declared_size(archive, 0, 17);
    EXPECT_EQ(accepted(check_clawhub_archive(archive)),
              (std::vector<ArchiveFile>{{"SKILL.md", content}}));
}

struct Acceptance {
    const char* name;
    // A plain function pointer is enough since no row captures anything. The archive is built when
    // its test runs, so filling the table does not allocate the large contents.
    std::string (*archive)();
    std::vector<std::string> paths;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const Acceptance& acceptance, std::ostream* out) {
    *out << acceptance.name;
}

const std::vector<Acceptance>& acceptances() {
    static const std::vector<Acceptance> table = {
        {"DeclaredSizeAtTheFileLimit",
         [] { return ZipBuilder().file("SKILL.md", zeros(mib20)).bytes(); },
         {"SKILL.md"}},
        {"TotalAtTheLimit",
         [] {
             ZipBuilder builder;
             builder.file("SKILL.md", zeros(mib20));
             // Three parts join SKILL.md, which makes four files of 20,971,520 bytes, 83,886,080
             // in total. Each file is at its own limit as well, so one byte more anywhere would be
             // refused.
             for (int i = 1; i < 4; ++i) {
                 builder.file("part" + std::to_string(i), zeros(mib20));
             }
             return builder.bytes();
         },
         {"SKILL.md", "part1", "part2", "part3"}},
        {"Exactly50000Entries",
         [] {
             ZipBuilder builder;
             // The loop adds 49,999 folders and SKILL.md is the 50,000th entry. Folders count
             // towards the limit although they give no files.
             for (int i = 1; i < 50'000; ++i) {
                 builder.folder("d" + std::to_string(i) + "/");
             }
             return builder.file("SKILL.md", "# Demo").bytes();
         },
         {"SKILL.md"}},
        {"Cp437NameReadAsItsCharacters",
         [] {
             // Byte 0x81 is ü in code page 437 and cannot start a UTF-8 sequence. The literal is
             // split because a hex escape takes in every hex digit that follows, and the b and e
             // of "ber" are such digits.
             return ZipBuilder()
                 .file("SKILL.md", "a")
                 .file("\x81"
                       "ber.md",
                       "b")
                 .bytes();
         },
         {"SKILL.md", "über.md"}},
        {"DosEntryWhoseHighBitsLookLikeALink",
         [] {
             // The upper 16 bits would mean a symbolic link on a Unix entry. For a DOS entry only
             // the low attribute byte counts, and 0x20 there is an ordinary file.
             return ZipBuilder()
                 .file("SKILL.md", "a")
                 .entry(ZipEntry{.name = "note.txt",
                                 .content = "b",
                                 .made_by = test::made_on_dos,
                                 .attributes = unix_attributes(0120777) | 0x20})
                 .bytes();
         },
         {"SKILL.md", "note.txt"}},
        {"SetIdAndExecutableBits",
         [] {
             // In 0106777 the type bits 0100000 say regular file, and 06000 adds set-user-ID and
             // set-group-ID. Permission bits do not decide whether an entry is accepted.
             return ZipBuilder()
                 .file("SKILL.md", "a")
                 .entry(ZipEntry{.name = "run.sh",
                                 .content = "#!/bin/sh",
                                 .attributes = unix_attributes(0106777)})
                 .bytes();
         },
         {"SKILL.md", "run.sh"}},
        {"FolderEntriesOfEitherSeparator",
         [] {
             // The second folder goes through entry() because zip_dir_add would append a slash to
             // a name ending in a backslash. The two names mean the same folder, which is no
             // collision.
             return ZipBuilder()
                 .folder("docs/")
                 .entry(ZipEntry{.name = "docs\\", .content = "", .compressed = false})
                 .file("SKILL.md", "a")
                 .bytes();
         },
         {"SKILL.md"}},
        {"NamesThatDifferBeyondLetterCase",
         [] {
             // The folder a implied by a/b.md must clash neither with a.md nor with ab, so names
             // are compared by whole components and not by their beginnings.
             return ZipBuilder()
                 .file("SKILL.md", "a")
                 .file("a.md", "1")
                 .file("a/b.md", "2")
                 .file("ab", "3")
                 .bytes();
         },
         {"SKILL.md", "a.md", "a/b.md", "ab"}},
    };
    return table;
}

class AcceptedArchive : public ::testing::TestWithParam<Acceptance> {};

TEST_P(AcceptedArchive, GivesItsFilesInArchiveOrder) {
    EXPECT_EQ(paths_of(accepted(check_clawhub_archive(GetParam().archive()))), GetParam().paths);
}

INSTANTIATE_TEST_SUITE_P(Archives, AcceptedArchive, ::testing::ValuesIn(acceptances()),
                         [](const ::testing::TestParamInfo<Acceptance>& acceptance) {
                             // The name becomes part of the test's name, so a row's name must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(acceptance.param.name);
                         });

TEST(EntryName, ValidUtf8StaysAndOtherBytesAreCodePage437) {
    EXPECT_EQ(entry_name_text("ağaç/über.md"), "ağaç/über.md");
    // None of this is valid UTF-8, so each byte is looked up by itself: 0x80 gives Ç, 0xe1 gives ß
    // and 0xff the no-break space.
    EXPECT_EQ(entry_name_text("\x80\x81\x9e\xe1\xe4\xff"), "Çü₧ßΣ\u00a0");
    EXPECT_EQ(entry_name_text("a\xc3"), "a├"); // a cut-off UTF-8 sequence is no UTF-8
}

struct ModeCase {
    std::uint8_t made_by;
    std::uint32_t attributes;
    std::optional<std::uint32_t> mode;
};

TEST(EntryMode, TheUnixModeIsReadAsTheMadeBySystemStoresIt) {
    // A Unix entry has no mode only when its attributes are all zero; 0x20 alone already gives
    // mode 0. NTFS entries use the upper half when it is set, DOS entries never do. For DOS, 0x10
    // marks a directory and the 0x01 in 0x21 takes away the write bits. 0107755 comes back as
    // 0100755, without the set-ID and sticky bits.
    const std::vector<ModeCase> cases = {
        {test::made_on_unix, 0, std::nullopt},
        {test::made_on_unix, 0x20, 0},
        {test::made_on_unix, unix_attributes(0120777), 0120777},
        {test::made_on_unix, unix_attributes(0107755), 0100755},
        {test::made_on_ntfs, 0x20, std::nullopt},
        {test::made_on_ntfs, unix_attributes(0120777) | 0x20, 0120777},
        {test::made_on_dos, 0x10, 040775},
        {test::made_on_dos, 0x20, 0100664},
        {test::made_on_dos, 0x21, 0100444},
        {test::made_on_dos, unix_attributes(0120777) | 0x20, 0100664},
    };
    for (const ModeCase& c : cases) {
        // made_by is cast to int because a std::uint8_t would be streamed as a character.
        EXPECT_EQ(entry_unix_mode(c.made_by, c.attributes), c.mode)
            << "made by " << int(c.made_by) << ", attributes " << std::hex << c.attributes;
    }
}

} // namespace
} // namespace zuv::installer
