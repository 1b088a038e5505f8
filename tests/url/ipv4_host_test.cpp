#include <gtest/gtest.h>

#include "url/ipv4_host.hpp"

namespace zuv::url {
namespace {

TEST(Ipv4Host, TellsWhetherTheHostEndsInANumber) {
    for (const char* host :
         {"1.2.3.4", "example.1", "example.0x", "example.0x1f", "1.2.3.4.", "12"}) {
        EXPECT_TRUE(ends_in_number(host)) << host;
    }
    for (const char* host : {"example.com", "1.2.3.x", "example.0x1g", ".", "", "a1"}) {
        EXPECT_FALSE(ends_in_number(host)) << host;
    }
}

TEST(Ipv4Host, ReadsEveryNumericForm) {
    const struct {
        const char* host;
        std::uint32_t address;
    } cases[] = {
        {"127.0.0.1", 0x7F000001},
        {"127.1", 0x7F000001},
        {"127.0.1", 0x7F000001},
        {"2130706433", 0x7F000001},
        {"0x7F000001", 0x7F000001},
        {"0177.0.0.01", 0x7F000001},
        {"0x7f.0x0.0.1", 0x7F000001},
        {"1.2.3.4.", 0x01020304},
        {"0", 0},
        {"0x", 0},
        {"255.255.255.255", 0xFFFFFFFF},
        {"4294967295", 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_ipv4(c.host), c.address) << c.host;
    }
}

TEST(Ipv4Host, RefusesWhatIsNoAddress) {
    for (const char* host : {"1.2.3.4.5", "256.0.0.1", "1.2.3.256", "1.2.65536", "4294967296", "09",
                             "0x1g", "1..2", "a.1", ""}) {
        EXPECT_FALSE(parse_ipv4(host)) << host;
    }
}

TEST(Ipv4Host, FormatsDottedDecimal) {
    EXPECT_EQ(format_ipv4(0x0A000102), "10.0.1.2");
}

} // namespace
} // namespace zuv::url
