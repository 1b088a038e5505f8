// The source path rule and the skill-folder rule.

#include <string>

#include <gtest/gtest.h>

#include "source/source_path.hpp"

namespace zuv::source {
namespace {

// The percent sign is refused even where it begins no escape, as in "a%b". The empty path passes
// this rule, so a caller that needs a file must refuse it itself, as verify_tree_path does.
TEST(CheckSourcePath, AcceptsPlainRelativePathsAndRefusesEveryOtherForm) {
    const struct {
        // A std::string, not a char pointer, because one case holds a zero byte. Through a pointer
        // it would end at that byte and become the acceptable path "a".
        std::string path;
        bool accepted;
    } cases[] = {
        {"", true},
        {"skills/pdf/SKILL.md", true},
        {"docs/read me.md", true},
        {"sözlük/ğüş.md", true},
        {"a/.hidden/..x", true},
        {std::string(1024, 'a'), true},
        {std::string(1025, 'a'), false},
        {std::string(1022, 'a') + "ü", true},  // 1024 bytes
        {std::string(1023, 'a') + "ü", false}, // 1024 characters, 1025 bytes
        {"/skills", false},
        {"skills/", false},
        {"skills//pdf", false},
        {"./skills", false},
        {"skills/../pdf", false},
        {"..", false},
        {"skills\\pdf", false},
        {"C:/skills", false},
        {"a?b", false},
        {"a#b", false},
        {"a%2Fb", false},
        {"a%b", false},
        {"a\tb", false},
        {std::string("a\0b", 3), false},
        {"a\x7f", false},
        {"a\xc2\x85", false}, // U+0085, a C1 control
        {"a\xc2\xa0", true},  // U+00A0 is no control
    };
    for (const auto& c : cases) {
        EXPECT_EQ(check_source_path(c.path).has_value(), c.accepted) << c.path;
    }
    EXPECT_EQ(check_source_path("/x").error(), "Geçersiz kaynak dosya yolu.");
}

// A shared prefix is not enough: "skills/pdfx" begins with "skills/pdf", but the next character is
// no slash. The empty folder is the root and holds every path in the table, so it cannot be
// handled by putting a slash after the folder and comparing. Letter case counts.
TEST(PathInFolder, HoldsForTheFolderAndWhatIsBelowIt) {
    const struct {
        const char* folder;
        const char* path;
        bool inside;
    } cases[] = {
        {"skills/pdf", "skills/pdf", true},
        {"skills/pdf", "skills/pdf/SKILL.md", true},
        {"skills/pdf", "skills/pdf/ref/a.md", true},
        {"skills/pdf", "skills/pdf-tools/SKILL.md", false},
        {"skills/pdf", "skills/pdfx", false},
        {"skills/pdf", "skills", false},
        {"skills/pdf", "Skills/PDF/SKILL.md", false},
        {"skills/pdf", "", false},
        {"", "", true},
        {"", "anything/at/all", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(path_in_folder(c.folder, c.path), c.inside) << c.folder << " | " << c.path;
    }
}

} // namespace
} // namespace zuv::source
