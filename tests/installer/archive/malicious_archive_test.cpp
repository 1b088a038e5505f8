// Hostile archives, each refused by the checks with its own text before anything reaches the
// disk: run as an install runs them (check, then stage), after each refusal no file exists
// anywhere below the home and data folders, no staging folder was made and the created-files
// list was never written.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zip.h>

#include "agents/agent_registry.hpp"
#include "installer/archive/archive_check.hpp"
#include "installer/archive/zip_builder.hpp"
#include "installer/staging/stage_skill_files.hpp"
#include "storage/created/created_files.hpp"
#include "storage/workspace.hpp"
#include "support/agent_environment.hpp"
#include "support/temp_dir.hpp"

namespace zuv::installer {
namespace {

namespace fs = std::filesystem;
using test::mib20;
using test::unix_attributes;
using test::zeros;
using test::ZipBuilder;
using test::ZipEntry;

// The refusals are compared with these texts in full, so a changed wording in the checks has to be
// changed here too.
constexpr char unsafe_text[] = "Güvensiz dosya yolu.";
constexpr char link_text[] = "Arşiv sembolik bağlantı içeriyor.";
constexpr char not_file_text[] = "Arşiv dosya olmayan bir öğe içeriyor.";
constexpr char collision_text[] = "Arşivde çakışan dosya adları var.";
// This text answers sizes that the headers declare, for one file or for the total. The next one
// answers content that proves too long while it is being read.
constexpr char size_limit_text[] = "Skill boyutu sınırı aşıldı.";
constexpr char file_too_large_text[] = "Skill dosyası çok büyük.";
constexpr char too_many_text[] = "Arşiv çok fazla dosya içeriyor.";
constexpr char no_skill_text[] = "Arşivde SKILL.md bulunamadı.";

// The expected text is taken from libzip itself, so the tests do not depend on the wording of the
// installed library. The string belongs to the error object and must be copied before
// zip_error_fini releases it.
std::string libzip_text(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// SKILL.md first, so that the entry after it is the one refused.
std::string skill_and(ZipEntry entry) {
    return ZipBuilder().file("SKILL.md", "# Demo").entry(std::move(entry)).bytes();
}

// The content does not matter here; the name alone has to cause the refusal.
std::string skill_and_file(std::string name) {
    return skill_and(ZipEntry{.name = std::move(name), .content = "x"});
}

// The mode goes into the upper 16 bits of the external attributes. The content would be the target
// if the mode makes the entry a link, and is mere filler for devices, pipes and sockets.
std::string skill_and_mode(std::uint32_t mode, std::uint8_t made_by = test::made_on_unix) {
    return skill_and(ZipEntry{.name = "special",
                              .content = "target",
                              .made_by = made_by,
                              .attributes = unix_attributes(mode)});
}

// The second entry inflates to 21 MiB of zeros, 1 MiB past the file limit, while its headers are
// patched to claim 100 bytes. The declared size passes, so only counting the bytes during the read
// can stop it.
std::string understated_header() {
    std::string archive =
        ZipBuilder().file("SKILL.md", "# Demo").file("bomb", zeros(mib20 + 1024 * 1024)).bytes();
    test::patch_declared_size(archive, 1, 100);
    return archive;
}

// Four parts of 20,971,520 bytes and the one byte of SKILL.md make 83,886,081, one byte past the
// total limit. No single file is over its own limit, so the sum alone is refused.
std::string declared_total_over_the_limit() {
    ZipBuilder builder;
    builder.file("SKILL.md", "x");
    for (int i = 0; i < 4; ++i) {
        builder.file("part" + std::to_string(i), zeros(mib20));
    }
    return builder.bytes();
}

// 50,001 entries, the first of them encrypted: had any entry been opened, its refusal would be
// the reader's "no password".
std::string too_many_entries() {
    // One locked entry, 49,999 folders and SKILL.md give the 50,001.
    ZipBuilder builder;
    builder.entry(ZipEntry{.name = "locked.txt", .content = "x", .password = "secret"});
    for (int i = 1; i < 50'000; ++i) {
        builder.folder("d" + std::to_string(i) + "/");
    }
    builder.file("SKILL.md", "# Demo");
    return builder.bytes();
}

// libzip does not add a second entry of the same name, so b.txt is written first and renamed in
// the finished bytes. Index 2 is the third entry, and both names are five bytes long, as
// patch_name demands.
std::string duplicate_name() {
    std::string archive =
        ZipBuilder().file("SKILL.md", "# Demo").file("a.txt", "1").file("b.txt", "2").bytes();
    test::patch_name(archive, 2, "a.txt");
    return archive;
}

// Index 1 is a.txt, since skill_and puts SKILL.md first. Only the method number changes; the
// stored bytes stay as they are.
std::string unsupported_method() {
    std::string archive =
        skill_and(ZipEntry{.name = "a.txt", .content = "plain", .compressed = false});
    test::patch_method(archive, 1, 19); // IBM LZ77, which libzip cannot read
    return archive;
}

struct Refusal {
    const char* name;
    // This has to be a std::function because the lambdas made by from_file capture the entry's
    // name.
    std::function<std::string()> archive;
    // The GitHub directory for check_repo_archive; none: check_clawhub_archive.
    std::optional<std::string> directory;
    // The text is asked for when the test runs, which lets a row give either a fixed text or one
    // that libzip supplies.
    std::function<std::string()> text;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

// The lambda keeps its own copy of the text, so it stays valid in the static table after this call
// returns.
std::function<std::string()> is(std::string text) {
    return [text] { return text; };
}

std::function<std::string()> from_file(std::string name) {
    return [name] { return skill_and_file(name); };
}

// A row with {} as its directory goes through the ClawHub check, a row with a text through the
// repository check. The table is static and built once, on the first call.
const std::vector<Refusal>& refusals() {
    static const std::vector<Refusal> table = {
        // Names that would leave the skill folder or that Windows cannot hold.
        {"ParentComponent", from_file("../x"), {}, is(unsafe_text)},
        {"ParentBelowAFolder", from_file("a/../../x"), {}, is(unsafe_text)},
        {"DotComponent", from_file("a/./b"), {}, is(unsafe_text)},
        {"AbsoluteName", from_file("/etc/x"), {}, is(unsafe_text)},
        {"DrivePrefix", from_file("C:x"), {}, is(unsafe_text)},
        {"Backslash", from_file("a\\b"), {}, is(unsafe_text)},
        {"EmptyName", from_file(""), {}, is(unsafe_text)},
        {"TrailingSpace", from_file("a "), {}, is(unsafe_text)},
        {"TrailingDot", from_file("a."), {}, is(unsafe_text)},
        {"DeviceName", from_file("nul.txt"), {}, is(unsafe_text)},
        {"ParentBelowTheTopFolder",
         [] {
             // Here the top folder is top, and the rest of the second name, ../../x, climbs out of
             // it. SKILL.md is present, so a missing skill file cannot be the reason for the
             // refusal.
             return ZipBuilder().file("top/SKILL.md", "# Demo").file("top/../../x", "x").bytes();
         },
         ".", is(unsafe_text)},
        {"UnsafeDirectoryBeforeTheArchiveIsOpened", [] { return std::string("no zip"); },
         "skills/../x", is(unsafe_text)},
        // Entries that are no plain files.
        {"SymbolicLink", [] { return skill_and_mode(0120777); }, {}, is(link_text)},
        {"LinkMadeOnNtfs",
         [] { return skill_and_mode(0120777, test::made_on_ntfs); },
         {},
         is(link_text)},
        {"CharacterDevice", [] { return skill_and_mode(0020644); }, {}, is(not_file_text)},
        {"BlockDevice", [] { return skill_and_mode(0060644); }, {}, is(not_file_text)},
        {"Fifo", [] { return skill_and_mode(0010644); }, {}, is(not_file_text)},
        {"Socket", [] { return skill_and_mode(0140755); }, {}, is(not_file_text)},
        // Bombs.
        {"DeclaredSizeOverTheFileLimit",
         [] { return skill_and(ZipEntry{.name = "big", .content = zeros(mib20 + 1)}); },
         {},
         is(size_limit_text)},
        {"HeaderUnderstatesTheSize", understated_header, {}, is(file_too_large_text)},
        {"DeclaredSizesPastTheTotalLimit", declared_total_over_the_limit, {}, is(size_limit_text)},
        {"MoreThan50000Entries", too_many_entries, {}, is(too_many_text)},
        // Names that collide.
        {"NamesDifferingInCase",
         [] { return ZipBuilder().file("SKILL.md", "a").file("skill.md", "b").bytes(); },
         {},
         is(collision_text)},
        {"DuplicateName", duplicate_name, {}, is(collision_text)},
        {"FileThenFolderOfTheSameName",
         [] { return ZipBuilder().file("SKILL.md", "a").file("a", "1").file("a/b", "2").bytes(); },
         {},
         is(collision_text)},
        {"FolderThenFileOfTheSameNameInOtherCase",
         [] { return ZipBuilder().file("SKILL.md", "a").file("a/b", "1").file("A", "2").bytes(); },
         {},
         is(collision_text)},
        {"Cp437NameCollidesOnceDecoded",
         [] {
             // Byte 0x81 decodes to ü from code page 437, while the other name is valid UTF-8 and
             // stays Ü. They differ as stored bytes and clash only after decoding and folding the
             // case of letters beyond ASCII.
             return ZipBuilder()
                 .file("SKILL.md", "a")
                 .file("\x81.txt", "1")
                 .file("Ü.txt", "2")
                 .bytes();
         },
         {},
         is(collision_text)},
        // Where SKILL.md must be.
        {"SkillFileOnlyInASubfolder",
         [] { return ZipBuilder().file("docs/SKILL.md", "a").bytes(); },
         {},
         is(no_skill_text)},
        {"LowerCaseSkillFileAlone",
         [] { return ZipBuilder().file("skill.md", "a").bytes(); },
         {},
         is(no_skill_text)},
        {"DirectoryBesideALongerNamedOne",
         [] {
             // pdf-tools begins with the text pdf but is another directory. Nothing lies below
             // skills/pdf, so its SKILL.md is missing although the sibling has one.
             return ZipBuilder()
                 .file("repo-1/skills/pdf-tools/SKILL.md", "a")
                 .file("repo-1/skills/pdf-tools/forms.md", "b")
                 .bytes();
         },
         "skills/pdf", is(no_skill_text)},
        {"SkillFileOutsideTheTopFolder",
         [] { return ZipBuilder().file("SKILL.md", "a").file("repo-1/README.md", "b").bytes(); },
         ".", is(no_skill_text)},
        // What the reader itself refuses.
        {"EncryptedEntry",
         [] { return skill_and(ZipEntry{.name = "secret.txt", .content = "x", .password = "pw"}); },
         {},
         [] { return libzip_text(ZIP_ER_NOPASSWD); }},
        {"UnsupportedMethod",
         unsupported_method,
         {},
         [] { return libzip_text(ZIP_ER_COMPNOTSUPP); }},
        {"NotAZip",
         [] { return std::string("# Demo\nnot an archive"); },
         {},
         [] { return libzip_text(ZIP_ER_NOZIP); }},
        {"EmptyBuffer", [] { return std::string(); }, {}, [] { return libzip_text(ZIP_ER_NOZIP); }},
    };
    return table;
}

// Every entry below the folder, as paths relative to it.
std::vector<std::string> entries_below(const fs::path& folder) {
    std::vector<std::string> found;
    // The walk covers all levels, so a file left deep in a staging folder would be found too.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        found.push_back(entry.path().lexically_relative(folder).string());
    }
    // The iterator gives entries in no fixed order; sorting makes the comparison with a literal
    // list possible.
    std::ranges::sort(found);
    return found;
}

// Each test gets a fresh temporary root with a home and a data folder in it. Both lie below the
// same root, so a single walk over it shows whatever a refused install has left.
class MaliciousArchive : public ::testing::TestWithParam<Refusal> {
protected:
    void SetUp() override {
        fs::create_directories(home);
        fs::create_directories(data);
    }

    // As an install runs it: the check, and only after it passed the staging.
    std::expected<void, std::string> install(const std::string& archive,
                                             const std::optional<std::string>& directory) {
        // A directory, even ".", selects the repository check; only a missing one selects the
        // ClawHub check.
        auto files =
            directory ? check_repo_archive(archive, *directory) : check_clawhub_archive(archive);
        // A refusal returns here, before the store is loaded or the created-files list is
        // constructed. Moving either of them above this check could leave files behind for a
        // refused archive.
        if (!files) {
            return std::unexpected(std::move(files.error()));
        }
        auto workspace = storage::load_store(home, data, nullptr);
        if (!workspace) {
            return std::unexpected(std::move(workspace.error()));
        }
        const agents::Agent claude = claude_code();
        storage::CreatedFiles created(data);
        storage::Installed record{.id = "11111111-1111-4111-8111-111111111111",
                                  .itemId = "skill:demo",
                                  .agentId = claude.id,
                                  .name = "Demo",
                                  .type = "skill",
                                  .at = "2026-01-02T03:04:05Z",
                                  .path = {}};
        // Reached only if the check wrongly accepts an archive. The staging then runs for real,
        // and the test fails at its first assertion.
        return stage_skill_files(*workspace, created, claude, record, claude.skills / "demo",
                                 *files, "clawhub:1.0.0");
    }

    // The agent is copied out, so the result does not depend on how long the registry lives. A
    // registry without the agent throws, which cannot be mistaken for a refusal text.
    agents::Agent claude_code() const {
        for (agents::Agent& agent : agents::agent_registry(home)) {
            if (agent.id == "claude") {
                return agent;
            }
        }
        throw std::logic_error("no Claude Code in the registry");
    }

    testing::DefaultAgentEnvironment environment;
    // Members are initialized in the order of their declaration, so root must stay above home and
    // data, which are built from it.
    testing::TempDir root;
    fs::path home = root / "home";
    fs::path data = root / "data";
};

TEST_P(MaliciousArchive, IsRefusedWithItsTextAndLeavesNothingBehind) {
    const Refusal& refusal = GetParam();
    const auto installed = install(refusal.archive(), refusal.directory);
    // This must be a fatal assertion, since calling error() on a successful install would be
    // undefined behaviour.
    ASSERT_FALSE(installed.has_value());
    EXPECT_EQ(installed.error(), refusal.text());
    // Only the two folders made by SetUp may exist, at any depth. Any extra file or folder, even
    // an empty one, breaks the equality.
    EXPECT_EQ(entries_below(root.path()), (std::vector<std::string>{"data", "home"}));
}

INSTANTIATE_TEST_SUITE_P(Archives, MaliciousArchive, ::testing::ValuesIn(refusals()),
                         [](const ::testing::TestParamInfo<Refusal>& refusal) {
                             return std::string(refusal.param.name);
                         });

} // namespace
} // namespace zuv::installer
