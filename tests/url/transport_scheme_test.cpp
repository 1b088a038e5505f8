#include <gtest/gtest.h>

#include "url/transport_scheme.hpp"

namespace zuv::url {
namespace {

TEST(TransportScheme, HttpsAlwaysAndPlainHttpOnlyToALoopbackHostOfATestBuild) {
#ifdef ZUV_TEST_HOOKS
    constexpr bool test_build = true;
#else
    constexpr bool test_build = false;
#endif
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://api.github.com/repos", true},
        {"https://127.0.0.1:8443/", true},
        {"http://api.github.com/repos", false},
        {"http://127.0.0.1:8080/x", test_build},
        {"http://127.0.0.2/", test_build},
        {"http://127.1/", test_build},
        {"http://LOCALHOST:9/", test_build},
        {"http://[::1]:9/", test_build},
        {"http://128.0.0.1/", false},
        {"http://localhost.example/", false},
        {"http://127.0.0.1.example/", false},
        {"http://[::2]/", false},
        {"ftp://127.0.0.1/", false},
        {"ws://127.0.0.1/", false},
    };
    for (const auto& c : cases) {
        const auto url = parse_url(c.url);
        ASSERT_TRUE(url.has_value()) << c.url;
        EXPECT_EQ(transport_allowed(*url), c.allowed) << c.url;
    }
}

} // namespace
} // namespace zuv::url
