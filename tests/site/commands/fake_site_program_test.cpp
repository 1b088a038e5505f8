// zuv-fake-site on its own: it prints its origin, answers a sign-up that zuv-invoke sends and
// keeps the account in its state file across a restart.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/child_process.hpp"
#include "support/fake_site_program.hpp"
#include "support/project_folders.hpp"
#include "support/temp_dir.hpp"

namespace zuv::site {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

std::filesystem::path built(const char* name) {
    return zuv::testing::build_folder() / name;
}

class FakeSiteProgram : public ::testing::Test {
protected:
    // Starts the program on the state file and answers its origin.
    std::string start_site() {
        site = std::make_unique<testing::ChildProcess>(
            built("zuv-fake-site"), std::vector<std::string>{"--state", state_file().string()},
            std::map<std::string, std::string>{}, root.path());
        const std::optional<std::string> origin = testing::fake_site_origin(*site);
        EXPECT_TRUE(origin) << site->standard_error();
        return origin.value_or("");
    }

    void stop_site() {
        ::kill(site->pid(), SIGTERM);
        EXPECT_EQ(site->wait_for_exit(10s), 0) << site->standard_error();
    }

    // One command through zuv-invoke on fresh folders below `name`; its output lines.
    std::vector<json> invoke(const std::string& name, const std::string& origin,
                             const std::string& command, const json& args) {
        const std::filesystem::path folder = root.path() / name;
        std::filesystem::create_directories(folder / "home");
        std::ofstream(folder / "peers.json") << json{{"site", origin}}.dump();
        testing::ChildProcess run(built("zuv-invoke"),
                                  {"--home", (folder / "home").string(), "--data",
                                   (folder / "data").string(), "--peers",
                                   (folder / "peers.json").string(), command, args.dump()},
                                  {{"XDG_CONFIG_HOME", (folder / "config").string()}}, folder);
        EXPECT_EQ(run.wait_for_exit(30s), 0) << run.standard_output() << run.standard_error();
        std::vector<json> lines;
        std::istringstream out(run.standard_output());
        for (std::string line; std::getline(out, line);) {
            lines.push_back(json::parse(line));
        }
        return lines;
    }

    std::filesystem::path state_file() const { return root.path() / "site-state.json"; }

    testing::TempDir root;
    std::unique_ptr<testing::ChildProcess> site;
};

TEST_F(FakeSiteProgram, KeepsTheAccountOfASignUpAcrossARestart) {
    const std::string first = start_site();
    ASSERT_TRUE(first.starts_with("http://127.0.0.1:")) << first;
    const json account = {{"name", "Ada Lovelace"},
                          {"email", "ada@example.com"},
                          {"password", "correct horse battery"}};
    const std::vector<json> signed_up = invoke("first", first, "site_register", account);
    ASSERT_EQ(signed_up.size(), 2U);
    EXPECT_EQ(signed_up[0].at("event"), "site-session");
    EXPECT_EQ(signed_up[0].at("payload").at("user").at("email"), "ada@example.com");
    EXPECT_EQ(signed_up[1].at("ok").at("user").at("name"), "Ada Lovelace");
    stop_site();
    EXPECT_TRUE(std::filesystem::exists(state_file()));

    const std::string second = start_site();
    const std::vector<json> signed_in =
        invoke("second", second, "site_login",
               {{"email", "ada@example.com"}, {"password", "correct horse battery"}});
    ASSERT_EQ(signed_in.size(), 2U);
    EXPECT_EQ(signed_in[1].at("ok").at("user").at("name"), "Ada Lovelace");
    stop_site();
}

TEST_F(FakeSiteProgram, RefusesAnUnknownOption) {
    testing::ChildProcess run(built("zuv-fake-site"), {"--colour", "blue"}, {}, root.path());
    EXPECT_EQ(run.wait_for_exit(10s), 2);
    EXPECT_EQ(run.standard_error(), "usage: zuv-fake-site [--port N] [--state FILE]\n");
}

} // namespace
} // namespace zuv::site
