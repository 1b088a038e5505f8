#pragma once
// The set-up of the community management tests against the fake site: three accounts (the
// owner Olive, Ada and Bo) and Olive's open community "agent-lab", with calls that must succeed
// or fail and the targets each sent.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::site {

class ManageCommandsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        owner_id = owner.sign_up("Olive Owner");
        ada_id = ada.sign_up("Ada Member");
        bo_id = bo.sign_up("Bo Member");
        const shell::Answer made =
            owner.call("site_community_create",
                       {{"community",
                         {{"name", "Agent Lab"}, {"slug", "agent-lab"}, {"visibility", "acik"}}}});
        ASSERT_TRUE(made.ok) << made.text;
    }

    // The answer of a call that must succeed, and the targets it sent.
    nlohmann::json ok(testing_people::SitePerson& who, const std::string& command,
                      const nlohmann::json& args) {
        const std::size_t before = site.targets().size();
        const shell::Answer answer = who.call(command, args);
        sent = testing_people::targets_since(site, before);
        EXPECT_TRUE(answer.ok) << command << " " << args.dump() << " " << answer.text;
        return answer.value();
    }

    nlohmann::json refused(testing_people::SitePerson& who, const std::string& command,
                           const nlohmann::json& args) {
        const std::size_t before = site.targets().size();
        const shell::Answer answer = who.call(command, args);
        sent = testing_people::targets_since(site, before);
        EXPECT_FALSE(answer.ok) << command << " " << args.dump() << " " << answer.text;
        return answer.value();
    }

    std::string last_body() const { return site.requests().back().body; }

    // Ends the owner's session on the site from a second sign-in elsewhere.
    void end_owner_session_elsewhere() {
        testing_people::SitePerson elsewhere{site, root.path(), "elsewhere"};
        ASSERT_TRUE(elsewhere
                        .call("site_login", {{"email", "olive.owner@example.com"},
                                             {"password", "correct horse battery"}})
                        .ok);
        ASSERT_TRUE(
            elsewhere.call("site_account_update", {{"action", {{"action", "signOutEverywhere"}}}})
                .ok);
    }

    static nlohmann::json invalid(const std::string& field, const std::string& code = "gecersiz") {
        return {{"kind", "validation"}, {"code", code}, {"field", field}};
    }

    zuv::testing::TempDir root;
    zuv::testing::TempDir config;
    zuv::testing::ScopedEnv config_home{"XDG_CONFIG_HOME", config.path().string()};
    zuv::testing::FakeSite site;
    testing_people::SitePerson owner{site, root.path(), "owner"};
    testing_people::SitePerson ada{site, root.path(), "ada"};
    testing_people::SitePerson bo{site, root.path(), "bo"};
    std::string owner_id;
    std::string ada_id;
    std::string bo_id;
    std::vector<std::string> sent;
};

} // namespace zuv::site
