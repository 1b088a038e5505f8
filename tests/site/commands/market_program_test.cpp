// zuv-invoke against zuv-fake-site, as a developer drives them: a user with credits on the site
// signs in, lists and unlocks a bundle, sees the balance fall, is told the bundle is already
// theirs, saves a skill to the shelf and finds it there, and removes the payment link.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "support/child_process.hpp"
#include "support/fake_site_program.hpp"
#include "support/project_folders.hpp"
#include "support/temp_dir.hpp"

namespace zuv::site::market_program_testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

std::filesystem::path market_built(const char* name) {
    return zuv::testing::build_folder() / name;
}

TEST(MarketProgram, BundlesCreditsAndTheShelfThroughTheInvokeTool) {
    testing::TempDir root;
    testing::ChildProcess site(market_built("zuv-fake-site"), {}, {}, root.path());
    const std::optional<std::string> started = testing::fake_site_origin(site);
    ASSERT_TRUE(started.has_value()) << site.standard_error();
    const std::string origin = *started;

    // The account and its balance exist before the program signs in.
    httplib::Client control(origin);
    const json account = {{"name", "Ada Lovelace"},
                          {"email", "ada@example.com"},
                          {"password", "correct horse battery"}};
    const auto signed_up = control.Post("/api/auth/signup", account.dump(), "application/json");
    ASSERT_TRUE(signed_up && signed_up->status == 200);
    const auto funded =
        control.Post("/__fake/credits", json{{"email", "ada@example.com"}, {"wallet", 45}}.dump(),
                     "application/json");
    ASSERT_TRUE(funded && funded->status == 200);

    const json script = json::array({
        json::array(
            {"site_login", {{"email", "ada@example.com"}, {"password", "correct horse battery"}}}),
        json::array({"site_bundles", {{"q", "SEO"}}}),
        json::array({"site_bundle_unlock", {{"id", "seo-pack"}}}),
        json::array({"site_credits", json::object()}),
        json::array({"site_bundle_unlock", {{"id", "seo-pack"}}}),
        json::array({"site_shelf_add", {{"skill", "zuv-live:pdf-tools"}}}),
        json::array({"site_shelf", json::object()}),
        json::array({"site_whop_disconnect", json::object()}),
    });
    const testing::InvokedScript run = testing::invoke_script(root.path(), origin, script, 25s);
    // The second unlock is refused, so the run ends with the failed-command status.
    ASSERT_EQ(run.exit_status, 1) << run.output << run.errors;
    const std::vector<json> answers = run.answers();
    ASSERT_EQ(answers.size(), script.size()) << run.output;
    EXPECT_TRUE(answers[0].contains("ok")) << answers[0];
    ASSERT_EQ(answers[1].at("ok").size(), 1U) << answers[1];
    EXPECT_EQ(answers[1].at("ok").at(0).at("id"), "seo-pack");
    EXPECT_EQ(answers[2].at("ok").at("cost"), 30) << answers[2];
    EXPECT_EQ(answers[3].at("ok").at("total"), 15) << answers[3];
    EXPECT_EQ(answers[4].at("err"), json({{"kind", "conflict"}, {"code", "sahip"}})) << answers[4];
    EXPECT_EQ(answers[5].at("ok"), nullptr) << answers[5];
    ASSERT_EQ(answers[6].at("ok").size(), 1U) << answers[6];
    EXPECT_EQ(answers[6].at("ok").at(0).at("localId"), "zuv-live:pdf-tools");
    EXPECT_EQ(answers[7].at("ok"), nullptr) << answers[7];

    ::kill(site.pid(), SIGTERM);
    EXPECT_EQ(site.wait_for_exit(10s), 0) << site.standard_error();
}

} // namespace
} // namespace zuv::site::market_program_testing
