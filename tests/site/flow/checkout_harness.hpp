#pragma once
// The program without a window for the checkout tests, with the checkout hosts the test names,
// and the "site-flow" events it emitted.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "flow_app_test.hpp"
#include "support/child_process.hpp"

namespace zuv::site::flow {

class CheckoutHarness : public FlowAppTest {
protected:
    // Sets the program up with the fake site and these checkout origins.
    void set_up_with(const std::string& checkout, const std::string& sandbox = {}) {
        set_up_app([&](app::SetupOptions& options) {
            options.peers.checkout = checkout;
            options.peers.checkoutSandbox = sandbox;
        });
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
};

} // namespace zuv::site::flow
