// install_item through the program's dispatcher: the three ways from fake peers with their
// progress events, the pins of registry archives, the refusals that leave every agent file and
// state.json as they were, one install after the other, and the hooks after the lock.

#include <filesystem>
#include <fstream>
#include <future>

#include <gtest/gtest.h>

#include "app/state/app_state.hpp"
#include "catalog/catalog_state.hpp"
#include "catalog/live/live_catalog.hpp"
#include "catalog/live/live_records.hpp"
#include "catalog/recipes/pin_check.hpp"
#include "install_world.hpp"
#include "installer/fingerprint/content_digest.hpp"
#include "installer/mcp/server_name.hpp"
#include "installer/recipes/recipe_rules.hpp"
#include "recording_hooks.hpp"
#include "storage/workspace.hpp"
#include "support/file_text.hpp"

namespace zuv::installer::test {
namespace {

using nlohmann::json;

json report(const std::string& item, const std::string& agent, const std::string& stage,
            const std::string& message, std::uint64_t bytes = 0, json total = nullptr) {
    return {{"agentId", agent},   {"bytes", bytes}, {"itemId", item},
            {"message", message}, {"stage", stage}, {"total", total}};
}

using zuv::testing::read_file;

TEST(InstallItem, ARegistrySkillIsInstalledAtItsVersionAndPinned) {
    InstallWorld world;
    const std::string archive = registry_archive("# Demo", "1.2.3");
    world.serve_registry("1.2.3", archive);
    world.start();

    const shell::Answer answer = world.install(registry_item, "claude");
    ASSERT_TRUE(answer.ok) << answer.text;
    const json record = answer.value();
    const fs::path folder = world.home() / ".claude/skills/demo";
    EXPECT_EQ(record["path"], folder.string());
    EXPECT_EQ(record["revision"], "clawhub:1.2.3");
    EXPECT_EQ(record["archiveSha256"], sha256_hex(archive));
    EXPECT_EQ(record["itemId"], registry_item);
    EXPECT_EQ(read_file(folder / "SKILL.md"), "# Demo");
    EXPECT_FALSE(fs::exists(folder / "_meta.json"));

    const storage::Store store = world.stored();
    ASSERT_EQ(store.installed.size(), 1U);
    EXPECT_EQ(store.installed.front().id, record["id"]);
    EXPECT_EQ(store.pins, (std::map<std::string, std::string>{
                              {"clawhub:acme/demo@1.2.3", sha256_hex(archive)}}));

    const std::string registry = "127.0.0.2";
    EXPECT_EQ(world.progress(),
              (std::vector<json>{
                  report(registry_item, "claude", "prepare", "Hedef ve kaynak denetleniyor"),
                  report(registry_item, "claude", "download",
                         "Sürüm bilgisi " + registry + " üzerinden okunuyor"),
                  report(registry_item, "claude", "download",
                         "Skill arşivi " + registry + " üzerinden indiriliyor"),
                  report(registry_item, "claude", "extract", "Skill dosyaları doğrulanıyor",
                         archive.size(), archive.size()),
                  report(registry_item, "claude", "write", "Skill ajan klasörüne kuruluyor"),
                  report(registry_item, "claude", "done", "Kurulum tamamlandı"),
              }));
    EXPECT_EQ(world.registry().last_headers().find("User-Agent")->second, "zuvskills-desktop/0.4");
}

TEST(InstallItem, APinIsKeptAndAChangedArchiveOfThatVersionRefused) {
    InstallWorld world;
    world.add_agent_folder(".codex");
    world.add_agent_folder(".gemini");
    const std::string first = registry_archive("# Demo", "1.2.3");
    world.serve_registry("1.2.3", first);
    world.start();
    ASSERT_TRUE(world.install(registry_item, "claude").ok);
    ASSERT_TRUE(world.install(registry_item, "codex").ok) << "the same archive passes";

    world.serve_registry("1.2.3", registry_archive("# Changed", "1.2.3"));
    EXPECT_EQ(world.install(registry_item, "gemini"), failed(pin_changed_text));
    EXPECT_FALSE(fs::exists(world.home() / ".gemini/skills/demo"));
    const storage::Store store = world.stored();
    EXPECT_EQ(store.installed.size(), 2U);
    EXPECT_EQ(store.pins.at("clawhub:acme/demo@1.2.3"), sha256_hex(first)) << "never replaced";
}

TEST(InstallItem, AnArchiveNamingAnotherVersionIsRefusedWithoutAPin) {
    InstallWorld world;
    world.serve_registry("1.2.3", registry_archive("# Demo", "2.0.0"));
    world.start();
    EXPECT_EQ(world.install(registry_item, "claude"), failed(meta_version_changed_text));
    EXPECT_TRUE(world.stored().pins.empty());
    EXPECT_FALSE(fs::exists(world.home() / ".claude/skills/demo"));
    EXPECT_EQ(world.progress().back()["stage"], "extract") << "no further report";
}

TEST(InstallItem, ARepositorySkillReportsItsDownloadEachHalfMebibyte) {
    InstallWorld world;
    const std::string archive = repo_archive(1'200'000);
    world.serve_repo_archive(archive);
    world.start();

    const shell::Answer answer = world.install(repo_item, "claude");
    ASSERT_TRUE(answer.ok) << answer.text;
    const json record = answer.value();
    EXPECT_EQ(record["revision"], revision);
    EXPECT_FALSE(record.contains("verified") && !record["verified"].is_null())
        << "no pin check for an entry of the embedded catalogue";
    EXPECT_EQ(read_file(world.home() / ".claude/skills/repo-demo/SKILL.md"), "# Repo demo");

    const std::vector<json> reports = world.progress();
    ASSERT_GE(reports.size(), 6U);
    EXPECT_EQ(reports[0], report(repo_item, "claude", "prepare", "Hedef ve kaynak denetleniyor"));
    EXPECT_EQ(reports[1],
              report(repo_item, "claude", "download", "Sabit sürüm GitHub üzerinden indiriliyor"));
    std::uint64_t last = 0;
    for (std::size_t i = 2; i + 3 < reports.size(); ++i) {
        EXPECT_EQ(reports[i]["message"], "Arşiv indiriliyor");
        EXPECT_EQ(reports[i]["total"], archive.size());
        EXPECT_GE(reports[i]["bytes"].get<std::uint64_t>(), last + 524'288);
        last = reports[i]["bytes"];
    }
    EXPECT_GE(reports.size(), 7U) << "at least one download report for more than 1 MiB";
    const std::size_t n = reports.size();
    EXPECT_EQ(reports[n - 3],
              report(repo_item, "claude", "extract", "Skill ve yardımcı dosyalar doğrulanıyor",
                     archive.size(), archive.size()));
    EXPECT_EQ(reports[n - 2],
              report(repo_item, "claude", "write", "Skill ajan klasörüne kuruluyor"));
    EXPECT_EQ(reports[n - 1], report(repo_item, "claude", "done", "Kurulum tamamlandı"));
    EXPECT_EQ(world.archives().last_headers().find("User-Agent")->second, "zuvskills-desktop/0.2");
}

TEST(InstallItem, AnMcpServerGoesIntoTheConfigurationUnderTheSameNameEverywhere) {
    InstallWorld world;
    world.add_agent_folder(".cursor");
    world.start();
    const shell::Answer claude = world.install(mcp_item, "claude");
    ASSERT_TRUE(claude.ok) << claude.text;
    const shell::Answer cursor = world.install(mcp_item, "cursor");
    ASSERT_TRUE(cursor.ok) << cursor.text;

    const std::string name = mcp_server_name(mcp_item);
    EXPECT_EQ(claude.value()["key"], name);
    EXPECT_EQ(cursor.value()["key"], name);
    EXPECT_EQ(claude.value()["createdMap"], true);
    EXPECT_EQ(claude.value()["config"], (json{{"type", "http"}, {"url", "https://mcp.example/x"}}));
    EXPECT_EQ(cursor.value()["config"], (json{{"url", "https://mcp.example/x"}}));
    const json written = json::parse(read_file(world.home() / ".claude.json"));
    EXPECT_EQ(written["mcpServers"][name]["url"], "https://mcp.example/x");
    const json created = json::parse(read_file(world.data() / "created.json"));
    EXPECT_NE(created.dump().find(".claude.json"), std::string::npos) << created.dump();
    EXPECT_NE(created.dump().find(".cursor/mcp.json"), std::string::npos) << created.dump();

    const std::vector<json> reports = world.progress();
    EXPECT_EQ(
        std::vector<json>(reports.begin(), reports.begin() + 3),
        (std::vector<json>{
            report(mcp_item, "claude", "prepare", "Hedef ve kaynak denetleniyor"),
            report(mcp_item, "claude", "write", "MCP ayarı yedekleniyor ve bağlantı ekleniyor"),
            report(mcp_item, "claude", "done", "Kurulum tamamlandı"),
        }));
}

TEST(InstallItem, AnEntryAlreadyPresentIsNeitherReplacedNorRecorded) {
    InstallWorld world;
    const std::string theirs = R"({"mcpServers": {")" + mcp_server_name(mcp_item) +
                               R"(": {"type": "http", "url": "https://theirs.example"}}})";
    std::ofstream(world.home() / ".claude.json") << theirs;
    world.start();
    EXPECT_EQ(world.install(mcp_item, "claude"), failed("Aynı isimde MCP zaten var."));
    EXPECT_EQ(read_file(world.home() / ".claude.json"), theirs);
    EXPECT_TRUE(world.stored().installed.empty());
}

// The health check's view of Claude Code.
json claude_health(InstallWorld& world) {
    const shell::Answer answer = world.app().call("agent_health");
    EXPECT_TRUE(answer.ok) << answer.text;
    for (const json& agent : answer.value()) {
        if (agent["id"] == "claude") {
            return agent;
        }
    }
    ADD_FAILURE() << "no health for claude: " << answer.text;
    return json();
}

// Claude Code's own file grows with every project's history. Past the 16 MiB cap of the
// program's own state files it is still read whole, by the edit and by the health check alike.
TEST(InstallItem, AnAgentFilePastSixteenMebibytesIsEditedAndTheHealthCheckAgrees) {
    InstallWorld world;
    // Long prompts in the history, so that the test spends its time on bytes, not on members.
    const std::string prompt(4000, 'p');
    std::string text = "{\n  \"projects\": {\n";
    for (int i = 0; text.size() <= std::size_t{16} * 1024 * 1024; ++i) {
        text += "    \"/home/dev/project-" + std::to_string(i) + "\": {\"history\": [\"" + prompt +
                "\", \"write the changelog\"]},\n";
    }
    text += "    \"/last\": {}\n  },\n  \"mcpServers\": {\"theirs\": {\"command\": \"x\"}";
    zuv::testing::write_file(world.home() / ".claude.json", text + "}\n}\n");
    world.start();

    const shell::Answer installed = world.install(mcp_item, "claude");
    ASSERT_TRUE(installed.ok) << installed.text;
    const std::string written = read_file(world.home() / ".claude.json");
    EXPECT_TRUE(written.starts_with(text)) << "the file's text before the new entry changed";
    const json health = claude_health(world);
    EXPECT_EQ(health["configStatus"], "ok");
    EXPECT_EQ(health["mcpServers"], 2);
    ASSERT_EQ(health["records"].size(), 1U);
    EXPECT_EQ(health["records"][0]["status"], "ok");

    // Its entry lost from the same large file, the install is repaired in place.
    zuv::testing::write_file(world.home() / ".claude.json", text + "}\n}\n");
    const shell::Answer repaired = world.repair(installed.value()["id"].get<std::string>());
    ASSERT_TRUE(repaired.ok) << repaired.text;
    EXPECT_TRUE(read_file(world.home() / ".claude.json").starts_with(text));
    EXPECT_EQ(claude_health(world)["mcpServers"], 2);
}

// A live entry seen in a listing, with a repository recipe.
void list_live_entry(InstallWorld& world) {
    auto catalogs = world.app().shell().states().get<catalog::CatalogState>();
    ASSERT_TRUE(catalogs && catalogs->liveCatalog);
    catalog::Item item;
    item.id = "zuv-live:live-demo";
    item.name = "repo-demo";
    item.type = "skill";
    item.repo = "acme/skills";
    item.install = json{{"kind", "skill"},
                        {"repo", "acme/skills"},
                        {"revision", revision},
                        {"directory", "skills/repo-demo"}};
    catalog::remember_live_record(*catalogs->liveCatalog,
                                  {.item = std::move(item), .slug = "live-demo"});
}

TEST(InstallItem, ALiveEntryIsCachedAndItsRevisionCheckedBeforeTheLock) {
    InstallWorld world;
    world.serve_repo_archive(repo_archive());
    world.github().answer_json("/repos/acme/skills", R"({"default_branch":"main"})");
    world.github().answer_json(std::string("/repos/acme/skills/compare/main...") + revision +
                                   "?per_page=1",
                               R"({"status":"behind"})");
    world.start();
    list_live_entry(world);
    const shell::Answer answer = world.install("zuv-live:live-demo", "claude");
    ASSERT_TRUE(answer.ok) << answer.text;
    EXPECT_EQ(answer.value()["verified"], true);
    auto catalogs = world.app().shell().states().get<catalog::CatalogState>();
    ASSERT_TRUE(catalogs && catalogs->liveCatalog);
    EXPECT_TRUE(fs::exists(catalog::live_cache_path(*catalogs->liveCatalog, "zuv-live:live-demo")));
}

TEST(InstallItem, AnUnreachableRevisionStopsBeforeAnyReport) {
    InstallWorld world;
    world.serve_repo_archive(repo_archive());
    world.github().answer_json("/repos/acme/skills", R"({"default_branch":"main"})");
    world.github().answer_json(
        std::string("/repos/acme/skills/compare/main...") + revision + "?per_page=1", "{}", 404);
    world.github().answer_json("/repos/acme/skills/tags?per_page=100", "[]");
    world.start();
    list_live_entry(world);
    EXPECT_EQ(world.install("zuv-live:live-demo", "claude"), failed(catalog::pin_unreachable_text));
    EXPECT_TRUE(world.progress().empty());
    EXPECT_TRUE(world.archives().log().empty());
    EXPECT_FALSE(fs::exists(world.home() / ".claude/skills"));
}

// ---- refusals ----

struct Refusal {
    const char* name;
    json item; // the catalogue entry installed (id "skill:case")
    std::string agent;
    std::string error;
    bool prepared; // whether the prepare report came
};

TEST(InstallItem, RefusalsChangeNothing) {
    const auto skill = [](json recipe, std::string name = "case-skill") {
        return json{{"id", "skill:case"}, {"name", name}, {"install", recipe}};
    };
    const json repo = {{"kind", "skill"},
                       {"repo", "acme/skills"},
                       {"revision", revision},
                       {"directory", "skills/repo-demo"}};
    const auto repo_with = [&](const char* key, json value) {
        json recipe = repo;
        if (value.is_null()) {
            recipe.erase(key);
        } else {
            recipe[key] = value;
        }
        return skill(recipe);
    };
    const json clawhub = {
        {"kind", "skill"}, {"provider", "clawhub"}, {"owner", "acme"}, {"slug", "demo"}};
    json registry_entry = {{"id", "skill:case"},
                           {"name", "demo"},
                           {"source", "https://127.0.0.2/acme/skills/demo"},
                           {"install", clawhub}};
    json extra_member = registry_entry;
    extra_member["install"]["folder"] = "demo";
    json other_source = registry_entry;
    other_source["source"] = "https://127.0.0.2/other/skills/demo";
    json no_owner = registry_entry;
    no_owner["install"].erase("owner");
    json no_slug = registry_entry;
    no_slug["install"]["slug"] = 5;

    const std::vector<Refusal> cases = {
        {"no recipe",
         {{"id", "skill:case"}, {"name", "x"}},
         "claude",
         std::string(no_recipe_text),
         false},
        {"agent not detected", skill(repo), "codex", std::string(agent_not_found_text), false},
        {"unknown agent", skill(repo), "nobody", std::string(agent_not_found_text), false},
        {"recipe not an object", skill("npx demo"), "claude", std::string(unsupported_recipe_text),
         true},
        {"unknown kind", skill({{"kind", "script"}}), "claude",
         std::string(unsupported_recipe_text), true},
        {"owner missing", no_owner, "claude", std::string(owner_missing_text), true},
        {"slug not text", no_slug, "claude", std::string(slug_missing_text), true},
        {"extra member", extra_member, "claude", std::string(clawhub_unverified_text), true},
        {"another page", other_source, "claude", std::string(clawhub_unverified_text), true},
        {"name not a skill name", skill(repo, "Case Skill"), "claude",
         std::string(skill_name_layout_text), true},
        {"folder not a skill name", repo_with("folder", "a--b"), "claude",
         std::string(skill_name_layout_text), true},
        {"repo missing", repo_with("repo", nullptr), "claude", std::string(repo_missing_text),
         true},
        {"repo of three parts", repo_with("repo", "a/b/c"), "claude",
         std::string(repo_invalid_text), true},
        {"repo with an empty part", repo_with("repo", "/b"), "claude",
         std::string(repo_invalid_text), true},
        {"repo with a space", repo_with("repo", "a b/c"), "claude", std::string(repo_invalid_text),
         true},
        {"revision missing", repo_with("revision", nullptr), "claude",
         std::string(revision_missing_text), true},
        {"revision of 39", repo_with("revision", std::string(39, 'a')), "claude",
         std::string(revision_invalid_text), true},
        {"revision with g", repo_with("revision", std::string(39, 'a') + "g"), "claude",
         std::string(revision_invalid_text), true},
        {"directory missing", repo_with("directory", nullptr), "claude",
         std::string(directory_missing_text), true},
        {"MCP command",
         {{"id", "mcp:case"},
          {"name", "m"},
          {"type", "mcp"},
          {"install",
           {{"kind", "mcp"},
            {"config", {{"type", "stdio"}, {"command", "sh"}, {"args", {"-c"}}}}}}},
         "claude",
         "Geçersiz MCP komutu.",
         true},
        {"MCP without config",
         {{"id", "mcp:case"}, {"name", "m"}, {"type", "mcp"}, {"install", {{"kind", "mcp"}}}},
         "claude",
         "MCP adresi eksik.",
         true},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        InstallWorld world;
        world.start(json::array({c.item}));
        const std::string id = c.item["id"];
        EXPECT_EQ(world.install(id, c.agent), failed(c.error));
        const std::vector<json> reports = world.progress();
        EXPECT_EQ(reports.size(), c.prepared ? 1U : 0U);
        EXPECT_TRUE(world.stored().installed.empty());
        EXPECT_FALSE(fs::exists(world.home() / ".claude.json"));
        EXPECT_FALSE(fs::exists(world.home() / ".claude/skills"));
        EXPECT_FALSE(fs::exists(world.data() / "created.json"));
        EXPECT_TRUE(world.registry().log().empty()) << "nothing downloaded";
        EXPECT_TRUE(world.archives().log().empty()) << "nothing downloaded";
    }
}

TEST(InstallItem, AnUnknownIdAndAnUnloadedWorkspaceStartNothing) {
    InstallWorld world;
    world.serve_repo_archive(repo_archive());
    world.start(test_items(), false);
    EXPECT_EQ(world.install("skill:nowhere", "claude"), failed("Catalog entry was not found."));
    EXPECT_EQ(world.install(repo_item, "claude"), failed(storage::workspace_empty_text));
    EXPECT_TRUE(world.progress().empty());
    EXPECT_FALSE(fs::exists(world.home() / ".claude/skills"));
}

TEST(InstallItem, TakenFolderNamesAreLeftAlone) {
    InstallWorld world;
    world.add_agent_folder(".codex");
    world.serve_repo_archive(repo_archive());
    const fs::path mine = world.home() / ".claude/skills/repo-demo";
    fs::create_directories(mine);
    std::ofstream(mine / "notes.md") << "mine";
    fs::create_directories(world.home() / ".codex/skills/repo-demo");
    world.start();
    EXPECT_EQ(world.install(repo_item, "claude"), failed(skill_exists_text));
    EXPECT_EQ(read_file(mine / "notes.md"), "mine");
    EXPECT_EQ(fs::directory_iterator(mine)->path().filename(), "notes.md");
    EXPECT_EQ(world.install(repo_item, "codex"), failed(skill_exists_text))
        << "the skills folder inside Codex's root counts too";
    EXPECT_TRUE(world.archives().log().empty());
}

TEST(InstallItem, AnItemIsInstalledOncePerAgentEvenWhenDisabled) {
    InstallWorld world;
    world.add_agent_folder(".cursor");
    storage::Store seeded;
    seeded.installed.push_back({.id = "11111111-1111-4111-8111-111111111111",
                                .itemId = mcp_item,
                                .agentId = "claude",
                                .name = "Acme remote",
                                .type = "mcp",
                                .at = "2026-01-02T03:04:05Z",
                                .path = (world.home() / ".claude.json").string(),
                                .disabled = true});
    world.store(seeded);
    world.start();
    EXPECT_EQ(world.install(mcp_item, "claude"), failed(already_installed_text));
    EXPECT_TRUE(world.progress().empty()) << "refused before any report";
    EXPECT_TRUE(world.install(mcp_item, "cursor").ok) << "another agent still may";
}

TEST(InstallItem, TwoInstallsStartedTogetherRunOneAfterTheOther) {
    InstallWorld world;
    world.serve_repo_archive(repo_archive(600'000));
    world.start();
    auto first = world.app().send(
        "install_item", shell::JsonArgs{json{{"id", repo_item}, {"agentId", "claude"}}.dump()});
    auto second = world.app().send(
        "install_item", shell::JsonArgs{json{{"id", mcp_item}, {"agentId", "claude"}}.dump()});
    ASSERT_TRUE(first.get().ok);
    ASSERT_TRUE(second.get().ok);
    // The reports of one install end with its done before the other's first.
    const std::vector<json> reports = world.progress();
    ASSERT_FALSE(reports.empty());
    const std::string leading = reports.front()["itemId"];
    std::size_t switches = 0;
    for (std::size_t i = 1; i < reports.size(); ++i) {
        if (reports[i]["itemId"] != reports[i - 1]["itemId"]) {
            ++switches;
            EXPECT_EQ(reports[i - 1]["stage"], "done");
        }
    }
    EXPECT_EQ(switches, 1U);
}

// ---- the hooks after the lock ----

TEST(InstallItem, TheHooksRunOnceAfterTheLockIsReleasedAndNotOnFailure) {
    InstallWorld world;
    world.start();
    auto& states = world.app().shell().states();
    const auto slot = states.get<storage::WorkspaceSlot>();
    const auto state = states.get<app::AppState>();
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(state, nullptr);
    auto hooks = std::make_shared<RecordingHooks>(*slot);
    state->installHooks = hooks;

    ASSERT_TRUE(world.install(mcp_item, "claude").ok);
    EXPECT_EQ(hooks->recorded, std::vector<std::string>{std::string(mcp_item) + " claude"});
    EXPECT_EQ(hooks->wakes, 1);
    EXPECT_EQ(hooks->rescans, 0);
    EXPECT_TRUE(hooks->lock_was_free) << "never both locks";

    EXPECT_FALSE(world.install(mcp_item, "claude").ok);
    EXPECT_FALSE(world.install("skill:no-recipe", "claude").ok);
    EXPECT_EQ(hooks->recorded.size(), 1U);
    EXPECT_EQ(hooks->wakes, 1);
}

} // namespace
} // namespace zuv::installer::test
