// Version-4 UUIDs: the version and variant bits over random bytes, lower-case and hyphenated.

#include <array>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "platform/uuid.hpp"

namespace zuv::platform {
namespace {

// The upper half of byte 6 becomes 4 and the top two bits of byte 8 become binary 10. All ones
// thus turn 0xff into 0x4f and 0xbf; in the counting bytes 0x66 becomes 0x46, while 0x88 already
// has the right top bits and stays.
TEST(Uuid, SetsTheVersionAndVariantBitsOverTheRandomBytes) {
    std::array<unsigned char, 16> zeros{};
    std::array<unsigned char, 16> ones{};
    ones.fill(0xff);
    const std::array<unsigned char, 16> counting = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                                    0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    EXPECT_EQ(uuid_v4_text(zeros), "00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(uuid_v4_text(ones), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    EXPECT_EQ(uuid_v4_text(counting), "00112233-4455-4677-8899-aabbccddeeff");
}

TEST(Uuid, NewOnesComeFromTheSystemRandomSource) {
    const auto first = new_uuid_v4();
    const auto second = new_uuid_v4();
    ASSERT_TRUE(first && second);
    // With the top bits fixed at 10, the fourth group can only start with 8, 9, a or b.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(*first, form)) << *first;
    // With 122 random bits left, two equal results would point to a broken source and not to
    // chance.
    EXPECT_NE(*first, *second);
}

} // namespace
} // namespace zuv::platform
