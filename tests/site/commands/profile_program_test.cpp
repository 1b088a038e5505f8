// zuv-invoke against zuv-fake-site, as a developer drives them: a signed-in user's profile is
// read, renamed, edited, given pictures and a pin, and its privacy settings read and changed,
// one script of commands in one run of the program.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/child_process.hpp"
#include "support/fake_site_program.hpp"
#include "support/project_folders.hpp"
#include "support/temp_dir.hpp"
#include "text/base64.hpp"

namespace zuv::site::people_testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Joins a program's file name to the build folder, so the test starts the binary from there rather
// than one found on the search path.
std::filesystem::path built(const char* name) {
    return zuv::testing::build_folder() / name;
}

TEST(ProfileProgram, ASignedInUsersProfileIsShapedThroughTheInvokeTool) {
    testing::TempDir root;
    // Declared after root, so it is destroyed first and the folder outlives the site's process
    // object.
    testing::ChildProcess site(built("zuv-fake-site"), {}, {}, root.path());
    const std::optional<std::string> started = testing::fake_site_origin(site);
    ASSERT_TRUE(started.has_value()) << site.standard_error();
    const std::string origin = *started;

    // Only the eight signature bytes are PNG; the rest, up to 64 bytes, is filler.
    std::string png = "\x89PNG\r\n\x1a\n";
    png.resize(64, 'x');
    // The explicit json::array calls matter: a braced list of pairs that each begin with a string
    // would become a JSON object, losing the sequence of commands. Registration comes first
    // because the later commands act for the user it signs in.
    const json script = json::array({
        json::array({"site_register",
                     {{"name", "Ada Lovelace"},
                      {"email", "ada@example.com"},
                      {"password", "correct horse battery"}}}),
        json::array({"site_people_handle", {{"handle", "@Ada_L"}}}),
        json::array({"site_people_profile_update",
                     {{"edit",
                       {{"motto", " Counting "},
                        {"links", {"HTTPS://Ada.Example"}},
                        {"agents", {"codex"}}}}}}),
        json::array(
            {"site_people_picture_upload",
             {{"kind", "avatar"}, {"data", "data:image/png;base64," + text::encode_base64(png)}}}),
        json::array({"site_people_pin", {{"skill", "zuv-live:engine"}, {"on", true}}}),
        json::array({"site_people_settings_update", {{"patch", {{"allow_message", 1}}}}}),
        json::array({"site_people_settings", json::object()}),
        json::array({"site_people_profile", {{"key", "@ada_l"}}}),
    });
    const testing::InvokedScript run = testing::invoke_script(root.path(), origin, script, 25s);
    ASSERT_EQ(run.exit_status, 0) << run.output << run.errors;
    const std::vector<json> answers = run.answers();
    // Answers are matched to commands by position, so the counts must agree before any index below
    // is used.
    ASSERT_EQ(answers.size(), script.size()) << run.output;
    // Tests for the key and not its value, because a success may carry null, as the pin's answer
    // does.
    for (const json& answer : answers) {
        EXPECT_TRUE(answer.contains("ok")) << answer;
    }
    EXPECT_EQ(answers[1].at("ok").at("handle"), "ada_l");
    EXPECT_EQ(answers[2].at("ok").at("links"), json::array({"https://ada.example/"}));
    // Kept to compare with the avatar in the profile read at the end.
    const std::string avatar = answers[3].at("ok").get<std::string>();
    EXPECT_TRUE(avatar.starts_with("/m/u/")) << avatar;
    EXPECT_EQ(answers[4].at("ok"), nullptr);
    // Index 6 is the separate settings read, so this shows that the update at index 5 was stored,
    // not merely echoed.
    EXPECT_EQ(answers[6].at("ok").at("allow_message"), 1);
    const json& profile = answers[7].at("ok");
    EXPECT_EQ(profile.at("motto"), "Counting");
    EXPECT_EQ(profile.at("agents"), json::array({"codex"}));
    EXPECT_EQ(profile.at("avatar"), avatar);
    EXPECT_EQ(profile.at("picks").at(0).at("localId"), "zuv-live:engine");

    ::kill(site.pid(), SIGTERM);
    // The site must turn SIGTERM into an orderly exit with status 0 within ten seconds.
    EXPECT_EQ(site.wait_for_exit(10s), 0) << site.standard_error();
}

} // namespace
} // namespace zuv::site::people_testing
