// zuv-invoke source_read: the built tool, its peers from a file, against the fake GitHub and
// registries, for a pinned repository item and a registry item kept as live records.

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sodium.h>

#include "catalog/live/live_record.hpp"
#include "sample_repository.hpp"
#include "support/catalog_items.hpp"
#include "support/child_process.hpp"
#include "support/project_folders.hpp"

namespace zuv::source {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Gives the digest as 64 lower-case hex digits.
std::string sha256_hex(const std::string& text) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size());
    // Two digits per byte and one place for the terminating zero that sodium_bin2hex writes: 32 *
    // 2 + 1 = 65. The return below builds its string up to that zero.
    std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    return hex.data();
}

class SourceInvoke : public SourceFixture {
protected:
    void SetUp() override {
        serve_sample_repository(github);
        serve_sample_registries(skills, mcp);
        keep_live_item("pinned", "alice/tools", "https://github.com/alice/tools",
                       {{"directory", "skills/pdf"}, {"revision", pin}});
        keep_live_item("pdf", "", "https://127.0.0.2/alice/skills/pdf", nullptr);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test starts the tool that reads it. The addresses come from the
        // running fakes and cannot be fixed text.
        std::ofstream(scratch / "peers.json") << json{
            {"githubApi", github.base()},
            {"skillsRegistry", skills.base()},
            {"mcpRegistry", mcp.base()}}.dump();
    }

    // The live item's cache file, as the live catalogue keeps the items it has seen.
    void keep_live_item(const std::string& slug, const std::string& repo, const std::string& source,
                        const json& install) const {
        // The id must carry the same prefix that call() puts before its id, or the tool is asked
        // for an item that was not kept.
        catalog::Item item = testing::test_item(
            {{"id", "zuv-live:" + slug}, {"name", slug}, {"repo", repo}, {"source", source}});
        // A null recipe leaves install as test_item made it.
        if (!install.is_null()) {
            item.install = install;
        }
        const auto text = catalog::write_live_record({.item = std::move(item), .slug = slug});
        // ASSERT_TRUE needs a function returning void. On failure it leaves this function only, so
        // SetUp goes on with the next item.
        ASSERT_TRUE(text.has_value());
        const auto folder = data.path() / "live-items";
        std::filesystem::create_directories(folder);
        // The file is named by the hash of the whole id, prefix included, not of the slug.
        std::ofstream(folder / (sha256_hex("zuv-live:" + slug) + ".json")) << *text;
    }

    // The tool's answer lines for a script of source_read calls.
    std::vector<json> run(const std::vector<json>& calls, int& status) const {
        json script = json::array();
        for (const json& args : calls) {
            // Appends a two-element array, the tool's name and then its arguments, as in
            // ["source_read",{"id":"zuv-live:pinned",...}].
            script.push_back({"source_read", args});
        }
        std::ofstream(scratch / "script.json") << script.dump();
        testing::ChildProcess tool(zuv::testing::build_folder() / "zuv-invoke",
                                   {"--home", home.path().string(), "--data", data.path().string(),
                                    "--peers", (scratch / "peers.json").string(), "--script",
                                    (scratch / "script.json").string()},
                                   {}, scratch.path());
        // -1 stands for no exit status within 30 seconds, so it matches neither the 0 nor the 1
        // that the tests expect.
        status = tool.wait_for_exit(30s).value_or(-1);
        std::vector<json> lines;
        std::istringstream out(tool.standard_output());
        for (std::string line; std::getline(out, line);) {
            // One answer per line. A line that is not JSON makes parse throw, which fails the
            // test.
            lines.push_back(json::parse(line));
        }
        // Holds for failing calls too: their error is an answer line on standard output.
        EXPECT_EQ(tool.standard_error(), "");
        return lines;
    }

    testing::TempDir home;
    testing::TempDir scratch;
};

// The page is fixed at 1 and refresh at false. A test that needs another value changes the
// returned object, as the cache test does with refresh.
json call(const std::string& id, const std::string& section, const std::string& revision = "",
          const std::string& path = "") {
    return {{"id", "zuv-live:" + id}, {"section", section}, {"path", path},
            {"revision", revision},   {"page", 1},          {"refresh", false}};
}

TEST_F(SourceInvoke, ReadsAPinnedRepositoryItemAndARegistryItem) {
    int status = -1;
    // The answers come back in the order of the calls, so lines[n] belongs to the n-th call
    // counted from 0. The failing call stands last, after four that must still be answered.
    const std::vector<json> lines =
        run({call("pinned", "overview"), call("pinned", "file", pin, "skills/pdf/SKILL.md"),
             call("pinned", "commits", pin), call("pdf", "external"),
             call("pinned", "file", pin, "skills/pdf/missing.md")},
            status);
    EXPECT_EQ(status, 1); // the last call fails
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_EQ(lines[0]["ok"]["data"]["revision"], pin);
    EXPECT_EQ(lines[0]["ok"]["data"]["root"], "skills/pdf");
    EXPECT_EQ(lines[0]["ok"]["warning"], nullptr);
    EXPECT_EQ(lines[1]["ok"]["data"]["text"], "# PDF\n");
    EXPECT_EQ(lines[2]["ok"]["data"], sample_commits);
    EXPECT_EQ(lines[3]["ok"]["data"]["kind"], "clawhub");
    EXPECT_EQ(lines[3]["ok"]["data"]["title"], "PDF");
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(lines[4], (json{{"err", "Dosya kaynak ağacında bulunamadı."}}));
    // One request for the whole script: the four calls for the pinned item never reach the
    // registry.
    EXPECT_EQ(skills.log(), std::vector<std::string>{"/api/v1/skills/pdf?owner=alice"});
}

TEST_F(SourceInvoke, ASecondRunAnswersFromTheCacheAndFallsBackWhenThePeerFails) {
    int status = -1;
    // Each run is a new process, so whatever the second one reuses must have come from the data
    // folder. The fixture's now does not reach the tool.
    ASSERT_EQ(run({call("pinned", "overview")}, status).size(), 1U);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(run({call("pinned", "overview")}, status).size(), 1U);
    // Two runs, one request: the second was answered from the cache.
    EXPECT_EQ(github.log(), std::vector<std::string>{"/repos/alice/tools"});

    github.answer_json("/repos/alice/tools", "{}", 429);
    json refresh = call("pinned", "overview");
    // Without refresh the copy just stored would still answer, and the 429 would not be seen.
    refresh["refresh"] = true;
    const std::vector<json> lines = run({refresh}, status);
    // A failed refresh with an older copy at hand is still a success: status 0, with the failure
    // told in stale and warning beside the old data.
    EXPECT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0]["ok"]["stale"], true);
    EXPECT_EQ(lines[0]["ok"]["warning"], "GitHub erişimi sınırlandırıldı. İstek limiti veya depo "
                                         "erişimi nedeniyle daha sonra tekrar dene.");
    EXPECT_EQ(lines[0]["ok"]["data"]["revision"], pin);
}

} // namespace
} // namespace zuv::source
