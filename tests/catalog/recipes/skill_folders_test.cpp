/*
 * Checks how a skill's folder name is made from a slug, how folders are read from file paths and
 * repository trees, and how one folder is picked from several candidates.
 */
#include <gtest/gtest.h>

#include "catalog/recipes/skill_folders.hpp"

namespace zuv::catalog {
namespace {

TEST(SkillFolders, NameFromSlug) {
    EXPECT_EQ(skill_name_from_slug("PDF_Tools"), "pdf-tools");
    // Each underscore turns into a hyphen, giving "a--b", and a doubled hyphen is refused.
    EXPECT_EQ(skill_name_from_slug("a__b"), std::nullopt); // "--"
    EXPECT_EQ(skill_name_from_slug("_a"), std::nullopt);
    EXPECT_EQ(skill_name_from_slug(std::string(65, 'a')), std::nullopt);
}

TEST(SkillFolders, DirFromPath) {
    EXPECT_EQ(skill_dir_from_path("SKILL.md"), ".");
    EXPECT_EQ(skill_dir_from_path("a/b/SKILL.md"), "a/b");
    EXPECT_EQ(skill_dir_from_path("a/skill.md"), std::nullopt);
    EXPECT_EQ(skill_dir_from_path("/SKILL.md"), std::nullopt);
    EXPECT_EQ(skill_dir_from_path("../a/SKILL.md"), std::nullopt);
    EXPECT_EQ(skill_dir_from_path("a//SKILL.md"), std::nullopt);
}

TEST(SkillFolders, DirsFromTreeKeepTreeOrderAndBlobsOnly) {
    // The "tree" entry and the blob whose path is a number are skipped without failing the list.
    const nlohmann::json tree = {{{"type", "blob"}, {"path", "b/SKILL.md"}},
                                 {{"type", "tree"}, {"path", "c/SKILL.md"}},
                                 {{"type", "blob"}, {"path", 5}},
                                 {{"type", "blob"}, {"path", "SKILL.md"}},
                                 {{"type", "blob"}, {"path", "a/SKILL.md"}}};
    EXPECT_EQ(skill_dirs_from_tree(tree), (std::vector<std::string>{"b", ".", "a"}));
}

TEST(SkillFolders, PickPrefersFewestSlashesThenShortestThenFirst) {
    const std::vector<std::string> names = {"pdf", "tools"};
    // The last segment is compared without regard to case. Two candidates have one slash, and
    // "x/PDF" with 5 characters beats "zz/tools" with 8.
    EXPECT_EQ(pick_skill_dir({"a/b/pdf", "zz/tools", "x/PDF"}, names), "x/PDF");
    // "ab/pdf" and "cd/pdf" tie on slashes and length, so the earlier one wins.
    EXPECT_EQ(pick_skill_dir({"long/tools", "ab/pdf", "cd/pdf"}, names), "ab/pdf");
    EXPECT_EQ(pick_skill_dir({"a/pdf-x", "other"}, names), std::nullopt);
    EXPECT_EQ(pick_skill_dir({}, names), std::nullopt);
}

} // namespace
} // namespace zuv::catalog
