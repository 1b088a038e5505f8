// source_read through the program's dispatcher and the headless harness, against the fake
// GitHub and registries: every section of a pinned and an unpinned item, both registries,
// argument errors, and stale answers with their warning.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/headless_app.hpp"
#include "catalog/catalog_state.hpp"
#include "catalog/live/live_records.hpp"
#include "sample_repository.hpp"
#include "source/envelope.hpp"
#include "support/catalog_items.hpp"
#include "support/key_order.hpp"

namespace zuv::source {
namespace {

using nlohmann::json;

// Runs source_read by name through the program's dispatcher: a call finds its item in the live
// catalog and is answered from the fakes or from the cache under the data folder. SetUp lists four
// items, two on the same repository and one on each registry, so the tests differ only in which
// item and section they ask for.
class SourceReadCommand : public SourceFixture {
protected:
    void SetUp() override {
        serve_sample_repository(github);
        serve_sample_registries(skills, mcp);
        const auto ready =
            app.setup({.home = home.path(), .data_dir = data.path(), .peers = peer_config()});
        ASSERT_TRUE(ready) << ready.error();
        auto catalogs = app.shell().states().get<catalog::CatalogState>();
        ASSERT_TRUE(catalogs && catalogs->liveCatalog);
        const json recipe = {{"directory", "skills/pdf"}, {"revision", pin}};
        list(*catalogs, "pinned", "alice/tools", "https://github.com/alice/tools", recipe);
        // The same repository and folder as above, but main is a branch and no commit id, so this
        // item counts as unpinned and its overview has to ask for the newest commit.
        list(*catalogs, "unpinned", "alice/tools", "https://github.com/alice/tools",
             {{"directory", "skills/pdf"}, {"revision", "main"}});
        // Registry items have neither repository nor recipe, which leaves the source address to
        // say which registry and which record is meant, with a different host for each.
        list(*catalogs, "pdf", "", "https://127.0.0.2/alice/skills/pdf", nullptr);
        list(*catalogs, "weather", "", std::string("https://localhost") + sample_server_target,
             nullptr);
    }

    static void list(catalog::CatalogState& catalogs, const std::string& slug,
                     const std::string& repo, const std::string& source, const json& install) {
        catalog::Item item = testing::test_item(
            {{"id", "zuv-live:" + slug}, {"name", slug}, {"repo", repo}, {"source", source}});
        if (!install.is_null()) {
            item.install = install;
        }
        catalog::remember_live_record(*catalogs.liveCatalog,
                                      {.item = std::move(item), .slug = slug});
    }

    shell::Answer read(const std::string& id, const std::string& section,
                       const std::string& revision = "", const std::string& path = "",
                       bool refresh = false) {
        return app.call("source_read", {{"id", "zuv-live:" + id},
                                        {"section", section},
                                        {"path", path},
                                        {"revision", revision},
                                        {"page", 1},
                                        {"refresh", refresh}});
    }

    // The answer as an Envelope, after checking its written form.
    static Envelope envelope_of(const shell::Answer& answer) {
        // EXPECT is used throughout because ASSERT returns without a value and so cannot stand in
        // a function that returns an Envelope.
        EXPECT_TRUE(answer.ok) << answer.text;
        // ordered_json keeps the keys as written. Plain json sorts them, which would hide a wrong
        // order, as the expected one is alphabetical. The four keys are required in every answer,
        // so warning is there even when there is none to give.
        const auto ordered = nlohmann::ordered_json::parse(answer.text);
        EXPECT_EQ(testing::keys_of(ordered),
                  (std::vector<std::string>{"data", "fetchedAt", "stale", "warning"}));
        auto envelope = read_envelope(answer.text);
        EXPECT_TRUE(envelope.has_value());
        return envelope.value_or(Envelope{});
    }

    // Declared before app and so destroyed after it: the folder outlives the program that was set
    // up with it.
    testing::TempDir home;
    app::HeadlessApp app;
};

TEST_F(SourceReadCommand, AnswersEverySectionOfAPinnedAndAnUnpinnedItem) {
    for (const char* id : {"pinned", "unpinned"}) {
        SCOPED_TRACE(id);
        const Envelope overview = envelope_of(read(id, "overview"));
        EXPECT_EQ(overview.data["pinned"], std::string(id) == "pinned");
        // The revision found by the overview is handed to the later reads. It is the pin for both
        // items, so the second item's reads go to addresses already cached by the first.
        const std::string revision = overview.data["revision"];
        EXPECT_EQ(revision, pin);

        const Envelope files = envelope_of(read(id, "files", revision, "skills/pdf"));
        EXPECT_EQ(files.data.size(), 2U);
        EXPECT_EQ(envelope_of(read(id, "file", revision, "skills/pdf/SKILL.md")).data["text"],
                  "# PDF\n");
        EXPECT_EQ(envelope_of(read(id, "repo-readme", revision)).data["text"], "# Tools\n");
        EXPECT_EQ(envelope_of(read(id, "commits", revision)).data, sample_commits);
        const Envelope releases = envelope_of(read(id, "releases", revision));
        EXPECT_EQ(releases.data, sample_releases);
        EXPECT_FALSE(releases.stale);
        EXPECT_EQ(releases.warning, std::nullopt);
    }
    // The unpinned overview asked for the newest commit; the second item's other sections
    // were answered from the cache.
    EXPECT_EQ(std::ranges::count(github.log(),
                                 std::string("/repos/alice/tools/commits?sha=main&per_page=1")),
              1);
}

TEST_F(SourceReadCommand, AnswersTheRecordsOfBothRegistries) {
    const Envelope skill = envelope_of(read("pdf", "external"));
    EXPECT_EQ(skill.data["kind"], "clawhub");
    EXPECT_EQ(skill.data["title"], "PDF");
    EXPECT_EQ(skill.data["owner"], "alice");
    EXPECT_EQ(skill.data["version"], "1.0.0");
    const Envelope server = envelope_of(read("weather", "external"));
    EXPECT_EQ(server.data["kind"], "registry");
    EXPECT_EQ(server.data["title"], "io.github.alice/weather");
    EXPECT_EQ(server.data["remotes"],
              json::array({{{"type", "sse"}, {"url", "https://mcp.weather.example/sse"}}}));
    EXPECT_EQ(skills.log(), std::vector<std::string>{"/api/v1/skills/pdf?owner=alice"});
    EXPECT_EQ(mcp.log(), std::vector<std::string>{sample_server_target});
    EXPECT_TRUE(github.log().empty());
}

TEST_F(SourceReadCommand, RefusesArgumentsOfTheWrongFormBeforeAnyWork) {
    const json good = {{"id", "zuv-live:pinned"},
                       {"section", "overview"},
                       {"path", ""},
                       {"revision", ""},
                       {"page", 1},
                       {"refresh", false}};
    // Builds the arguments from the good set with one change, so an error can be laid to that key.
    // A discarded value is the signal to remove the key; null could not serve, as null is itself
    // one of the values tried.
    const auto changed = [&](const char* key, json value) {
        json args = good;
        if (value.is_discarded()) {
            args.erase(key);
        } else {
            args[key] = std::move(value);
        }
        return args;
    };
    // page is tried missing, negative, fractional, null and as 4294967296, which is 2 to the power
    // of 32, one past the largest 32-bit unsigned value.
    const struct {
        json args;
        const char* key;
    } cases[] = {
        {changed("page", json(json::value_t::discarded)), "page"},
        {changed("page", -1), "page"},
        {changed("page", 1.5), "page"},
        {changed("page", 4294967296ULL), "page"},
        {changed("page", nullptr), "page"},
        {changed("refresh", "yes"), "refresh"},
        {changed("section", json(json::value_t::discarded)), "section"},
        {changed("id", 7), "id"},
        {changed("revision", nullptr), "revision"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.dump());
        const shell::Answer answer = app.call("source_read", c.args);
        ASSERT_FALSE(answer.ok);
        EXPECT_TRUE(answer.value().get<std::string>().starts_with(
            std::string("invalid args `") + c.key + "` for command `source_read`"))
            << answer.text;
    }
    EXPECT_TRUE(github.log().empty());

    // These two have the right form, so they get past the argument check and fail later with a
    // message of their own. The section name is matched by case: Overview is not overview.
    const shell::Answer unknown = app.call("source_read", changed("id", "zuv-live:nothing"));
    EXPECT_EQ(unknown, (shell::Answer{false, R"("Catalog entry was not found.")"}));
    const shell::Answer section = read("pinned", "Overview", pin);
    EXPECT_EQ(section, (shell::Answer{false, R"("Bilinmeyen kaynak bölümü.")"}));
}

TEST_F(SourceReadCommand, AStaleAnswerCarriesItsWarningAndARefreshAsksAgain) {
    ASSERT_TRUE(read("pinned", "overview").ok);
    // The cached reply becomes old: its fetchedAt is set to 1970.
    for (const auto& entry : std::filesystem::directory_iterator(data.path() / "source-cache")) {
        // Each cache file is a written envelope, so it is read, given the time 0 and written back
        // in the same form; the data itself stays as it was fetched.
        std::ostringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        auto envelope = read_envelope(text.str());
        ASSERT_TRUE(envelope.has_value());
        envelope->fetchedAt = 0;
        std::ofstream(entry.path()) << write_envelope(*envelope);
    }
    github.answer_json("/repos/alice/tools", "{}", 503);
    // The time 0 makes the reply too old to use without asking. The request then fails, so the old
    // data comes back with stale set and its time unchanged.
    const Envelope stale = envelope_of(read("pinned", "overview"));
    EXPECT_TRUE(stale.stale);
    EXPECT_EQ(stale.warning, "GitHub kaynağı şu anda yanıt veremiyor. Tekrar dene.");
    EXPECT_EQ(stale.fetchedAt, 0U);
    EXPECT_EQ(stale.data["description"], "Tools");

    serve_sample_repository(github);
    // The stale answer was not stored as a new one: this read asks GitHub again, and the reply
    // replaces the old entry.
    const Envelope fresh = envelope_of(read("pinned", "overview"));
    EXPECT_FALSE(fresh.stale);
    EXPECT_GT(fresh.fetchedAt, 0U);
    const std::size_t asked = github.log().size();
    EXPECT_FALSE(envelope_of(read("pinned", "overview")).stale); // fresh: from the cache
    EXPECT_EQ(github.log().size(), asked);
    // A pinned overview sends one request, so a refresh adds exactly one to the log even though
    // the cached reply is still fresh.
    ASSERT_TRUE(read("pinned", "overview", "", "", /*refresh=*/true).ok);
    EXPECT_EQ(github.log().size(), asked + 1);
}

} // namespace
} // namespace zuv::source
