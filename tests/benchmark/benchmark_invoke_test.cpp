// zuv-invoke's read_benchmark against zuv-fake-site: the built tool answers the fake board.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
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

namespace zuv::benchmark {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

std::filesystem::path built(const char* name) {
    return zuv::testing::build_folder() / name;
}

// Runs two real programs: the fake site first, because its origin must be known before the peers
// file can be written, then the tool with a script of two calls. Home, data and config folders all
// lie under one temporary root, which keeps the run away from the user's own.
TEST(BenchmarkInvoke, ReadBenchmarkAnswersTheFakeSitesBoardAndAPage) {
    zuv::testing::TempDir root;
    zuv::testing::ChildProcess site(built("zuv-fake-site"), {}, {}, root.path());
    const std::optional<std::string> origin = zuv::testing::fake_site_origin(site);
    ASSERT_TRUE(origin) << site.standard_error();

    std::filesystem::create_directories(root / "home");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool starts.
    std::ofstream(root / "peers.json") << json{{"site", *origin}}.dump();
    // The script is a list of pairs, command and arguments. The explicit json::array calls keep it
    // so: with plain braces throughout, pairs that begin with a text would turn into one object.
    std::ofstream(root / "script.json")
        << json::array({json::array({"read_benchmark", {{"query", json::object()}}}),
                        json::array({"read_benchmark", {{"query", {"", "claude", 2}}}})})
               .dump();
    zuv::testing::ChildProcess run(
        built("zuv-invoke"),
        {"--home", (root / "home").string(), "--data", (root / "data").string(), "--peers",
         (root / "peers.json").string(), "--script", (root / "script.json").string()},
        {{"XDG_CONFIG_HOME", (root / "config").string()}}, root.path());
    ASSERT_EQ(run.wait_for_exit(30s), 0) << run.standard_output() << run.standard_error();
    std::vector<json> lines;
    std::istringstream out(run.standard_output());
    for (std::string line; std::getline(out, line);) {
        lines.push_back(json::parse(line));
    }
    // Output holds one JSON line per call, in script order. The count is asserted first because
    // both lines are indexed below.
    ASSERT_EQ(lines.size(), 2U) << run.standard_output();
    const json& board = lines[0].at("ok");
    EXPECT_EQ(board.at("rows").size(), 60U);
    EXPECT_EQ(board.at("rows")[0].at("id"), "bench-1");
    EXPECT_EQ(board.at("agents").size(), 7U);
    EXPECT_EQ(board.at("more"), false);
    // The rows scored on claude, from the 41st on.
    const json& page = lines[1].at("ok");
    // An empty page would let the loop below pass without checking a row.
    EXPECT_FALSE(page.at("rows").empty());
    EXPECT_LT(page.at("rows").size(), 40U);
    for (const json& row : page.at("rows")) {
        EXPECT_TRUE(row.at("scores").contains("claude")) << row;
    }
    ::kill(site.pid(), SIGTERM);
    // The site is expected to end with code 0 after the signal, within ten seconds.
    EXPECT_EQ(site.wait_for_exit(10s), 0) << site.standard_error();
}

} // namespace
} // namespace zuv::benchmark
