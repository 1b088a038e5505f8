// Creating a file only under a name nobody holds: an existing file or link is left as it is.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/exclusive_file.hpp"
#include "support/temp_dir.hpp"

namespace zuv::platform {
namespace {

namespace fs = std::filesystem;

// The file is to exist with no content and without any permission for group or others.
TEST(CreateNewEmptyFile, CreatesAnEmptyPrivateFile) {
    testing::TempDir dir;
    ASSERT_TRUE(create_new_empty_file(dir / "new"));
    EXPECT_EQ(fs::file_size(dir / "new"), 0U);
    struct stat info {};
    // st_mode also carries the file type, so it is cut down to the nine permission bits before the
    // comparison.
    ASSERT_EQ(::stat((dir / "new").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600U & ~static_cast<unsigned>(::umask(::umask(0))));
}

TEST(CreateNewEmptyFile, RefusesTakenNamesAndLinks) {
    testing::TempDir dir;
    std::ofstream(dir / "taken") << "kept";
    // The link's target does not exist, so a creation that followed the link would succeed and
    // leave a new file there.
    fs::create_symlink(dir / "target", dir / "link");
    EXPECT_EQ(create_new_empty_file(dir / "taken").error(), std::errc::file_exists);
    EXPECT_EQ(create_new_empty_file(dir / "link").error(), std::errc::file_exists);
    EXPECT_FALSE(fs::exists(dir / "target"));
    std::ifstream in(dir / "taken");
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "kept");
    // A missing parent folder is reported, not created.
    EXPECT_EQ(create_new_empty_file(dir / "missing" / "file").error(),
              std::errc::no_such_file_or_directory);
}

} // namespace
} // namespace zuv::platform
