#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "url/ipv6_host.hpp"
#include "url/standard_url.hpp"

namespace zuv::url {
namespace {

// The standard's parse and serialisation for every kind of URL, beside the https links of the
// link rule's own table: file URLs, opaque paths, hosts of schemes that are not special, ports.
TEST(StandardUrl, ParsesAndSerialisesAsTheStandardDoes) {
    const struct {
        const char* text;
        std::optional<std::string> href; // none: the parser's failure
    } cases[] = {
        {"file:///C|/a/../..", "file:///C:/"},
        {"file://localhost/x", "file:///x"},
        {"file://LOCALHOST/x", "file:///x"},
        {"file:c:\\a\\b", "file:///c:/a/b"},
        {"file://host/a/./b/../c", "file://host/a/c"},
        {"file:/x", "file:///x"},
        {"file:x", "file:///x"},
        {"FILE://[::1]/", "file://[::1]/"},
        {"file://a b/", std::nullopt},
        {"mailto:A@B.example?subject=hi there#x", "mailto:A@B.example?subject=hi%20there#x"},
        {"javascript:alert(1)", "javascript:alert(1)"},
        {"a+b-c.d:rest", "a+b-c.d:rest"},
        {"foo://h\xC3\xA9st/p?q'#f", "foo://h%C3%A9st/p?q'#f"},
        {"foo://x:080/", "foo://x:80/"},
        {"foo:/a/../b", "foo:/b"},
        {"foo:/.//p", "foo:/.//p"},
        {"foo://", "foo://"},
        {"foo:///", "foo:///"},
        {"foo://a b/", std::nullopt},
        {"foo://[zz]/", std::nullopt},
        {"foo://user@/", std::nullopt},
        {"sc://x/\xC3\xA9?\xC3\xA9#\xC3\xA9", "sc://x/%C3%A9?%C3%A9#%C3%A9"},
        {"ws://x:80/", "ws://x/"},
        {"wss://x:443/a", "wss://x/a"},
        {"ftp://x:21/", "ftp://x/"},
        {"http://[0:0:0:0:0:0:0:1]/", "http://[::1]/"},
        {"http://[1:0::0:1]/", "http://[1::1]/"},
        {"http://[::]/", "http://[::]/"},
        {"http://[0:0:1:0:0:0:0:0]/", "http://[0:0:1::]/"},
        {"http://[1::]/", "http://[1::]/"},
        {"http://[::1:2:3:4:5:6:7]/", "http://[0:1:2:3:4:5:6:7]/"},
        {"http://[::1:2::]/", std::nullopt},
        {"http://[1:2:3:4:5:6:7:8:9]/", std::nullopt},
        {"http://[1:2:3:4:5:6:1.2.3.4:5]/", std::nullopt},
        {"http://[::1.2.3.04]/", std::nullopt},
        {"no-colon", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto url = parse_standard_url(c.text);
        EXPECT_EQ(url ? std::optional<std::string>(url->href()) : std::nullopt, c.href) << c.text;
    }
}

TEST(Ipv6Host, ReadsEveryFormAndWritesTheShortest) {
    const struct {
        const char* text;
        std::optional<std::string> written;
    } cases[] = {
        {"::", "::"},
        {"::1", "::1"},
        {"1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7:8"},
        {"1:0:0:2:0:0:0:3", "1:0:0:2::3"},
        {"ABCD::EF", "abcd::ef"},
        {"::ffff:192.168.0.1", "::ffff:c0a8:1"},
        {"1:2:3:4:5:6:1.2.3.4", "1:2:3:4:5:6:102:304"},
        {"", std::nullopt},
        {":1", std::nullopt},
        {"1:", std::nullopt},
        {"12345::", std::nullopt},
        {"::1.2.3", std::nullopt},
        {"::1.2.3.256", std::nullopt},
        {"1:2:3:4:5:6:7:1.2.3.4", std::nullopt},
        {"1:2:3:4:5:6:7", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto address = parse_ipv6(c.text);
        EXPECT_EQ(address ? std::optional<std::string>(format_ipv6(*address)) : std::nullopt,
                  c.written)
            << c.text;
    }
}

} // namespace
} // namespace zuv::url
