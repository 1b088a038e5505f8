/*
 * Checks that reading a file that may be absent gives three outcomes: its bytes, an empty
 * optional, or an error text.
 */
#include <gtest/gtest.h>

#include "storage/file_test_support.hpp"
#include "storage/optional_file.hpp"
#include "support/temp_dir.hpp"

namespace zuv::storage {
namespace {

TEST(ReadOptionalFile, TellsAMissingFileFromAFailure) {
    testing::TempDir dir;
    test::write_text(dir / "file", "bytes");

    // The limit is inclusive: "bytes" is 5 bytes long and passes with 5, while the same file is
    // refused below with 4.
    const auto found = read_optional_file(dir / "file", 5);
    ASSERT_TRUE(found.has_value() && found->has_value());
    EXPECT_EQ(**found, "bytes");
    const auto missing = read_optional_file(dir / "missing", 5);
    // Absence counts as success, so the outer result holds a value and only the inner optional is
    // empty.
    ASSERT_TRUE(missing.has_value());
    EXPECT_FALSE(missing->has_value());

    EXPECT_EQ(read_optional_file(dir.path(), 5).error(),
              std::make_error_code(std::errc::is_a_directory).message());
    EXPECT_EQ(read_optional_file(dir / "file", 4).error(), "file is larger than 4 bytes");
}

} // namespace
} // namespace zuv::storage
