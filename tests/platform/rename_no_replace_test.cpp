// Renaming without replacing: a free name is taken, anything already at the new name (a file,
// a link, an empty folder) stays as it was and so does the entry that was to move.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/rename_no_replace.hpp"
#include "support/file_text.hpp"
#include "support/temp_dir.hpp"

namespace zuv::platform {
namespace {

namespace fs = std::filesystem;

// Both names are checked, since a copy would also make the new name readable but leave the old one
// behind.
TEST(RenameNoReplace, TakesAFreeName) {
    testing::TempDir dir;
    testing::write_file(dir / "from", "moved");
    ASSERT_TRUE(rename_no_replace(dir / "from", dir / "to"));
    EXPECT_FALSE(fs::exists(dir / "from"));
    EXPECT_EQ(testing::read_file(dir / "to"), "moved");
}

TEST(RenameNoReplace, NeverReplacesWhatIsThere) {
    // The lambdas capture nothing, which lets them convert to the plain function pointer held
    // here.
    struct Case {
        const char* name;
        void (*occupy)(const fs::path& to);
    };
    // A plain POSIX rename of a file would silently replace the first two. The link dangles on
    // purpose: a check that follows links would take its name for free.
    const Case cases[] = {
        {"a file", [](const fs::path& to) { testing::write_file(to, "kept"); }},
        {"a dangling link", [](const fs::path& to) { fs::create_symlink("nowhere", to); }},
        {"an empty folder", [](const fs::path& to) { fs::create_directory(to); }},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the occupied name of one from reaching the next.
        testing::TempDir dir;
        testing::write_file(dir / "from", "moved");
        c.occupy(dir / "to");
        // The status of the entry itself is needed; following the dangling link would report that
        // nothing is there.
        const auto status_before = fs::symlink_status(dir / "to").type();
        const auto renamed = rename_no_replace(dir / "from", dir / "to");
        ASSERT_FALSE(renamed.has_value()) << c.name;
        EXPECT_EQ(renamed.error(), std::errc::file_exists) << c.name;
        EXPECT_EQ(testing::read_file(dir / "from"), "moved") << c.name;
        EXPECT_EQ(fs::symlink_status(dir / "to").type(), status_before) << c.name;
        // Only the file has a text to compare; for the link and the folder the unchanged type has
        // to do.
        if (status_before == fs::file_type::regular) {
            EXPECT_EQ(testing::read_file(dir / "to"), "kept");
        }
    }
}

// The new name is free here, so the error can only be about the entry that was to move.
TEST(RenameNoReplace, AMissingEntryIsTheSystemsError) {
    testing::TempDir dir;
    EXPECT_EQ(rename_no_replace(dir / "missing", dir / "to").error(),
              std::errc::no_such_file_or_directory);
}

} // namespace
} // namespace zuv::platform
