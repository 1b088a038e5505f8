/*
 * Checks the temporary file that is created beside a target and then renamed over it. The name
 * source is passed in, so a test can force clashes with names already in the folder, while the
 * random source is checked on its own. A sibling either takes its target's place or is removed
 * when its object goes away. Taken names are skipped without touching what they belong to.
 */
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/file_test_support.hpp"
#include "storage/temporary_sibling.hpp"
#include "support/temp_dir.hpp"

namespace zuv::storage {
namespace {

namespace fs = std::filesystem;
using test::mode_of;
using test::names_in;
using test::read_text;
using test::write_text;

// Hands out the given names in turn, then "fresh".
TemporaryNames names_from(std::vector<std::string> names) {
    // The position is held by a shared pointer, so copies of the returned function go on from the
    // same place instead of starting over.
    auto next = std::make_shared<std::size_t>(0);
    return [names = std::move(names), next] {
        return *next < names.size() ? names[(*next)++] : std::string("fresh");
    };
}

TEST(TemporarySibling, ANamePlantedWithALinkOrAFileIsPassedOverAndLeftAlone) {
    testing::TempDir temp;
    const fs::path folder = temp / "data";
    const fs::path victim = temp / "victim";
    fs::create_directories(folder);
    write_text(victim, "keep");
    fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    fs::create_symlink(victim, folder / "planted-link");
    // This link points to nothing, so a check that follows links would call the name free, and an
    // ordinary create would make the file at the far end.
    fs::create_symlink(temp / "would-be-created", folder / "dangling-link");
    write_text(folder / "planted-file", "other");

    // The three planted names come first, so creation has to fail on each before the fourth
    // answer, "fresh", succeeds.
    auto sibling = TemporarySibling::create(
        folder, 0600, names_from({"planted-link", "dangling-link", "planted-file"}));
    ASSERT_TRUE(sibling) << sibling.error();
    EXPECT_EQ(sibling->path(), folder / "fresh");
    ASSERT_TRUE(sibling->file().write_all("new"));
    ASSERT_TRUE(sibling->replace(folder / "target"));

    EXPECT_EQ(read_text(folder / "target"), "new");
    EXPECT_EQ(read_text(victim), "keep");
    EXPECT_EQ(mode_of(victim), fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(fs::read_symlink(folder / "planted-link"), victim);
    EXPECT_FALSE(fs::exists(temp / "would-be-created"));
    EXPECT_EQ(read_text(folder / "planted-file"), "other");
    // "fresh" is missing from the list because the rename turned it into "target".
    EXPECT_EQ(names_in(folder),
              (std::set<std::string>{"dangling-link", "planted-file", "planted-link", "target"}));
}

TEST(TemporarySibling, WhenEveryNameIsTakenItFailsCleanlyAndCreatesNothing) {
    testing::TempDir temp;
    fs::create_symlink(temp / "would-be-created", temp / "taken");

    // This source repeats one taken name for ever, so creation has to give up after a limited
    // number of tries.
    const auto sibling =
        TemporarySibling::create(temp.path(), 0600, [] { return std::string("taken"); });
    ASSERT_FALSE(sibling);
    EXPECT_EQ(sibling.error(), "too many temporary files exist");
    EXPECT_EQ(names_in(temp.path()), std::set<std::string>{"taken"});
}

TEST(TemporarySibling, ASiblingThatDidNotTakeItsTargetsPlaceIsRemoved) {
    testing::TempDir temp;
    // The inner folder keeps "a-folder" from being empty, so renaming a file over it must fail.
    fs::create_directories(temp / "a-folder" / "inside");
    {
        auto dropped = TemporarySibling::create(temp.path(), 0600);
        ASSERT_TRUE(dropped);
        ASSERT_TRUE(dropped->file().write_all("unused"));
        // Both siblings are alive in the same folder at once, so they need different names.
        auto refused = TemporarySibling::create(temp.path(), 0600);
        ASSERT_TRUE(refused);
        EXPECT_FALSE(refused->replace(temp / "a-folder"));
    }
    // Both objects went out of scope with the block, and each took its file along, whether replace
    // had failed or was never called.
    EXPECT_EQ(names_in(temp.path()), std::set<std::string>{"a-folder"});
}

TEST(TemporarySibling, RandomNamesAreThePrefixAndSixLettersOrDigits) {
    const TemporaryNames names = random_temporary_names();
    const std::regex shape(R"(\.zuv-tmp-[A-Za-z0-9]{6})");
    std::set<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        const std::string name = names();
        EXPECT_TRUE(std::regex_match(name, shape)) << name;
        seen.insert(name);
    }
    // Six places with 62 characters each give about 57 billion names, so a repeat among eight is
    // practically ruled out.
    EXPECT_EQ(seen.size(), 8U);
    // A prefix passed in replaces the default one, and six random characters still follow it.
    EXPECT_TRUE(
        std::regex_match(random_temporary_names(".tmp")(), std::regex(R"(\.tmp[A-Za-z0-9]{6})")));
}

} // namespace
} // namespace zuv::storage
