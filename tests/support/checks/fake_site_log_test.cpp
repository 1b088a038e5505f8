// The fake site's request log as its tests count on it: a request for a program file under
// "app/download/" goes into the log once, whether the site has that file or not.

#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "support/fake_site/fake_site.hpp"

namespace zuv::testing {
namespace {

TEST(FakeSiteLog, AProgramFileRequestIsLoggedOnceWhetherOrNotTheFileIsThere) {
    const struct {
        const char* name;
        bool offered;
        int status;
    } cases[] = {{"an offered file", true, 200}, {"a file not offered", false, 404}};
    for (const auto& each : cases) {
        FakeSite site;
        if (each.offered) {
            site.set_app_download("zuv-skills-1.0.0", {.bytes = "program", .pause = {}});
        }
        httplib::Client client(site.origin());
        const auto answer = client.Get("/app/download/zuv-skills-1.0.0");
        ASSERT_TRUE(answer) << each.name;
        EXPECT_EQ(answer->status, each.status) << each.name;
        EXPECT_EQ(site.count_of("/app/download/zuv-skills-1.0.0"), 1U) << each.name;
    }
}

} // namespace
} // namespace zuv::testing
