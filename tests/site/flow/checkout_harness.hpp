#pragma once
// The program without a window for the checkout tests: its own folders, one fake site, scripted
// page windows, the checkout hosts the test names, and the "site-flow" events it emitted.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "support/child_process.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/scoped_env.hpp"
#include "support/scripted_page_windows.hpp"
#include "support/temp_dir.hpp"

namespace zuv::site::flow {

class CheckoutHarness : public ::testing::Test {
protected:
    // Sets the program up with the fake site and these checkout origins.
    void set_up_with(const std::string& checkout, const std::string& sandbox = {}) {
        app.shell().set_page_windows(windows);
        app::SetupOptions options{.home = home.path(), .data_dir = data.path()};
        options.peers.site = site.origin();
        options.peers.checkout = checkout;
        options.peers.checkoutSandbox = sandbox;
        const auto ready = app.setup(options);
        EXPECT_TRUE(ready.has_value()) << ready.error();
    }

    std::vector<nlohmann::json> checkout_payloads() {
        std::vector<nlohmann::json> found;
        for (const shell::EmittedEvent& event : app.shell().events()) {
            if (event.event == "site-flow") {
                found.push_back(nlohmann::json::parse(event.payload.text));
            }
        }
        return found;
    }

    // The event that ended the flow, once it came (within ten seconds).
    std::optional<nlohmann::json> ending_of(const std::string& id) {
        std::optional<nlohmann::json> ending;
        testing::eventually(
            [&] {
                for (const nlohmann::json& event : checkout_payloads()) {
                    if (event.at("id") == id && event.at("status") != "blocked") {
                        ending = event;
                        return true;
                    }
                }
                return false;
            },
            std::chrono::seconds(10));
        return ending;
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
