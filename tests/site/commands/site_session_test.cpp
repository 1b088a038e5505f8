// The program's start with its site client and the session command: signed out with no
// session file, the sealed session of an earlier run restored, and a site address that is not
// https costing the site only.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/headless_app.hpp"
#include "platform/key_file_store.hpp"
#include "site/client/session_file.hpp"
#include "storage/sealed_data.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::site {
namespace {


class SiteStart : public ::testing::Test {
protected:
    app::SetupOptions options(std::string site = "https://site.example") const {
        app::SetupOptions o{.home = home.path(), .data_dir = data.path()};
        o.peers.site = std::move(site);
        return o;
    }

    testing::TempDir home;
    testing::TempDir data;
    testing::TempDir config;
    // The sealing key comes from here, never from the user's own configuration.
    testing::ScopedEnv config_home{"XDG_CONFIG_HOME", config.path().string()};
};

// The answer of a client without a session, members in their written order.
constexpr char signed_out_text[] = R"({"signedIn":false,"user":null,"protected":true})";

TEST_F(SiteStart, WithoutASessionFileSiteSessionAnswersSignedOut) {
    app::HeadlessApp app;
    ASSERT_TRUE(app.setup(options()));
    EXPECT_EQ(
        app.call("site_session"),
        (shell::Answer{true, signed_out_text}));
    EXPECT_TRUE(app.shell().events().empty());
}

TEST_F(SiteStart, TheSealedSessionOfAnEarlierRunIsRestored) {
    platform::KeyFileStore keys(config.path());
    const std::string plain = R"({"v":1,"token":")" + std::string(64, '7') +
                              R"(","expiresAt":9000000000000,"user":{"name":"Ada"}})";
    auto sealed = storage::protect_user_data(plain, "zuv-skills/site-session/1", keys);
    ASSERT_TRUE(sealed.has_value()) << sealed.error();
    const std::filesystem::path file = session_file_path(data.path());
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << *sealed;

    app::HeadlessApp app;
    ASSERT_TRUE(app.setup(options()));
    EXPECT_EQ(app.call("site_session"),
              (shell::Answer{true, R"({"signedIn":true,"user":{"id":null,"name":"Ada","email":"",)"
                                   R"("joined":null,"emailVerified":false,"locale":null},)"
                                   R"("protected":true})"}));
}

TEST_F(SiteStart, ASiteThatIsNotHttpsStartsOfflineForTheSite) {
    app::HeadlessApp app;
    ASSERT_TRUE(app.setup(options("http://site.example")));
    EXPECT_EQ(
        app.call("site_session"),
        (shell::Answer{true, signed_out_text}));
}

} // namespace
} // namespace zuv::site
