// The site's base URL: trailing slashes dropped, and plain http spoken only to a loopback host
// of a test build; a client of any other address never reaches it in the clear.

#include <gtest/gtest.h>

#include "site/client/site_address.hpp"
#include "site/client/site_json.hpp"
#include "support/temp_dir.hpp"
#include "support/test_site_client.hpp"

namespace zuv::site {
namespace {

#ifdef ZUV_TEST_HOOKS
// Runs base URL settings through the address reader, then gives a few of them to a client to see
// that its requests end as offline. Whether plain http is allowed depends on the build, so the
// expected value for loopback rows is this constant and the same table holds with and without the
// hooks.
constexpr bool test_build = true;
#else
constexpr bool test_build = false;
#endif

TEST(SiteAddress, DropsTrailingSlashesAndAllowsPlainHttpOnlyToLoopback) {
    struct Case {
        const char* setting;
        const char* base;
        bool plain_http;
    };
    // Slashes at the end go, however many, but a path such as /api stays. The host is compared
    // whole: 127.0.0.1.example merely begins like a loopback address and gets no plain http.
    const Case cases[] = {
        {"https://site.example", "https://site.example", false},
        {"https://site.example//", "https://site.example", false},
        {"https://site.example/api/", "https://site.example/api", false},
        {"http://site.example", "http://site.example", false},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080", test_build},
        {"http://localhost:9", "http://localhost:9", test_build},
        {"http://[::1]:9", "http://[::1]:9", test_build},
        {"http://127.0.0.1.example", "http://127.0.0.1.example", false},
        {"ftp://127.0.0.1", "ftp://127.0.0.1", false},
        {"not a url", "not a url", false},
    };
    for (const Case& c : cases) {
        const SiteAddress address = read_site_address(c.setting);
        EXPECT_EQ(address.base_url, c.base) << c.setting;
        EXPECT_EQ(address.plain_http, c.plain_http) << c.setting;
    }
}

TEST(SiteAddress, AnAddressThatIsNotHttpsLeavesTheSiteOffline) {
    // None of these is allowed plain http in either build, so no build switch is needed here.
    for (const char* setting : {"http://site.example", "ftp://127.0.0.1", "not a url"}) {
        testing::TempDir root;
        auto client = testing::make_test_site_client(setting, root.path());
        // A bad address does not stop the client from being made; it shows in the answer to a
        // request.
        ASSERT_TRUE(client) << setting;
        EXPECT_EQ(get_site_json(*client, "api/me"),
                  std::unexpected(site_error(SiteErrorKind::offline)))
            << setting;
    }
}

} // namespace
} // namespace zuv::site
