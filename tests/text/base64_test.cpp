// Standard, padded base64 and the strict decoding of it.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "text/base64.hpp"

namespace zuv::text {
namespace {

TEST(Base64, DecodesPaddedStandardBase64AndNothingElse) {
    const struct {
        std::string text;
        std::optional<std::string> bytes;
    } cases[] = {
        {"", ""},
        {"QQ==", "A"},
        {"QUI=", "AB"},
        {"QUJD", "ABC"},
        {"+/+/", "\xfb\xff\xbf"},
        {"QQ", std::nullopt},   // padding missing
        {"QQ=", std::nullopt},  // padding short
        {"QUJ", std::nullopt},  // length not a multiple of four
        {"QR==", std::nullopt}, // stray bits in the last character
        {"QUI", std::nullopt},  // padding missing
        {"QUJ=", std::nullopt}, // stray bits
        {"-_-_", std::nullopt}, // the URL alphabet
        {"QQ==QQ==", std::nullopt},
        {"QQ== ", std::nullopt},
        {"Q Q==", std::nullopt},
        {"QUJ\x80", std::nullopt}, // bytes past ASCII are in no alphabet
        {"QUJ\xff", std::nullopt},
        {"\xaf\xaf\xaf\xaf", std::nullopt},
        {"QQ\xbd=", std::nullopt},
        {"QUI\xc0", std::nullopt},
        {std::string("QU\0D", 4), std::nullopt},
        {"QU*D", std::nullopt},
        {"Q=Q=", std::nullopt}, // padding inside a group
        {"QQ==QUJD", std::nullopt},
        {"Q===", std::nullopt},
        {"====", std::nullopt},
        {"=QUJ", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto decoded = decode_base64(c.text);
        if (c.bytes) {
            EXPECT_EQ(decoded, *c.bytes) << c.text;
        } else {
            EXPECT_EQ(decoded, std::unexpected(std::string(not_base64_text))) << c.text;
        }
    }
}

TEST(Base64, EncodesWithPaddingAndReadsBackWhatItWrote) {
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {
        {"", ""},
        {"A", "QQ=="},
        {"AB", "QUI="},
        {"ABC", "QUJD"},
        {"\xfb\xff\xbf", "+/+/"},
        {std::string("\0\0", 2), "AAA="},
        {"untrusted comment: key\n", "dW50cnVzdGVkIGNvbW1lbnQ6IGtleQo="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encode_base64(c.bytes), c.text) << c.text;
        EXPECT_EQ(decode_base64(c.text), c.bytes) << c.text;
    }
}

} // namespace
} // namespace zuv::text
