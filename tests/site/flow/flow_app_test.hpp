#pragma once
// The program without a window for the site flow's tests: its own folders, one fake site and
// scripted page windows, set up with the peers a test names.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "app/headless_app.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/scoped_env.hpp"
#include "support/scripted_page_windows.hpp"
#include "support/temp_dir.hpp"

namespace zuv::site::flow {

class FlowAppTest : public ::testing::Test {
protected:
    // Sets the program up against the fake site; `peers` adds the test's other hosts.
    void set_up_app(const std::function<void(app::SetupOptions&)>& peers) {
        app.shell().set_page_windows(windows);
        app::SetupOptions options{.home = home.path(), .data_dir = data.path()};
        options.peers.site = site.origin();
        peers(options);
        const auto ready = app.setup(options);
        EXPECT_TRUE(ready.has_value()) << ready.error();
    }

    testing::TempDir home;
    testing::TempDir data;
    testing::TempDir config;
    testing::ScopedEnv config_home{"XDG_CONFIG_HOME", config.path().string()};
    testing::FakeSite site;
    std::shared_ptr<testing::ScriptedPageWindows> windows =
        std::make_shared<testing::ScriptedPageWindows>();
    app::HeadlessApp app;
};

} // namespace zuv::site::flow
