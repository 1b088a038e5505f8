#include "install_world.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "catalog/catalog_state.hpp"
#include "config/peer_config.hpp"
#include "installer/archive/zip_builder.hpp"
#include "storage/workspace.hpp"
#include "support/catalog_items.hpp"

namespace zuv::installer::test {

nlohmann::json test_items() {
    return nlohmann::json::array({
        {{"id", registry_item},
         {"name", "demo"},
         {"source", "https://127.0.0.2/acme/skills/demo"},
         {"install",
          {{"kind", "skill"}, {"provider", "clawhub"}, {"owner", "acme"}, {"slug", "demo"}}}},
        {{"id", repo_item},
         {"name", "repo-demo"},
         {"source", "https://github.com/acme/skills"},
         {"install",
          {{"kind", "skill"},
           {"repo", "acme/skills"},
           {"revision", revision},
           {"directory", "skills/repo-demo"}}}},
        {{"id", mcp_item},
         {"name", "Acme remote"},
         {"type", "mcp"},
         {"install",
          {{"kind", "mcp"}, {"config", {{"type", "http"}, {"url", "https://mcp.example/x"}}}}}},
        {{"id", "skill:no-recipe"}, {"name", "no-recipe"}},
    });
}

InstallWorld::InstallWorld(std::optional<fs::path> data_dir) : data_dir_(std::move(data_dir)) {
    add_agent_folder(".claude");
}

void InstallWorld::add_agent_folder(const std::string& relative) const {
    fs::create_directories(home() / relative);
}

void InstallWorld::serve_registry(const std::string& version, const std::string& archive) {
    registry_.answer_json("/api/v1/skills/demo?owner=acme",
                          R"({"latestVersion": {"version": ")" + version + R"("}})");
    registry_.answer("/api/v1/download?slug=demo&owner=acme",
                     {.status = 200, .body = archive, .headers = {}, .chunked = false});
}

void InstallWorld::serve_repo_archive(const std::string& archive, const std::string& rev) {
    archives_.answer("/acme/skills/zip/" + rev,
                     {.status = 200, .body = archive, .headers = {}, .chunked = false});
}

void InstallWorld::start(const nlohmann::json& items, bool load_overview) {
    items_ = items;
    config::PeerConfig peers = config::build_peer_config();
    peers.site = "http://127.0.0.1:9";
    peers.githubApi = github_.base();
    peers.skillsRegistry = registry_.base();
    peers.githubArchive = archives_.base();
    // No reports worker: the measurement hooks' tests read the files the hooks alone wrote.
    const auto ready = app_->setup(
        {.home = home(), .data_dir = data(), .peers = peers, .reportsWorker = std::nullopt});
    ASSERT_TRUE(ready) << ready.error();
    const auto catalogs = app_->shell().states().get<catalog::CatalogState>();
    ASSERT_NE(catalogs, nullptr);
    catalogs->catalog = testing::test_catalog(items);
    if (load_overview) {
        const shell::Answer overview = app_->call("overview");
        ASSERT_TRUE(overview.ok) << overview.text;
    }
}

void InstallWorld::restart() {
    app_.reset();
    app_ = std::make_unique<app::HeadlessApp>();
    start(items_);
}

shell::Answer InstallWorld::install(const std::string& id, const std::string& agent) {
    return app_->call("install_item", {{"id", id}, {"agentId", agent}});
}

shell::Answer InstallWorld::remove(const std::string& record_id) {
    return app_->call("remove_item", {{"id", record_id}});
}

shell::Answer InstallWorld::set_enabled(const std::string& record_id, bool enabled) {
    return app_->call("set_install_enabled", {{"id", record_id}, {"enabled", enabled}});
}

shell::Answer InstallWorld::repair(const std::string& record_id) {
    return app_->call("repair_install", {{"recordId", record_id}});
}

std::vector<nlohmann::json> InstallWorld::progress() {
    std::vector<nlohmann::json> found;
    for (const shell::EmittedEvent& event : app_->shell().events()) {
        if (event.event == "install-progress") {
            EXPECT_EQ(event.window, "main");
            found.push_back(nlohmann::json::parse(event.payload.text));
        }
    }
    return found;
}

storage::Store InstallWorld::stored() const {
    auto loaded = storage::load_workspace_snapshot(home(), data(), nullptr);
    EXPECT_TRUE(loaded) << loaded.error();
    return loaded ? loaded->store : storage::Store{};
}

void InstallWorld::store(const storage::Store& store) const {
    auto workspace = storage::load_store(home(), data(), nullptr);
    ASSERT_TRUE(workspace) << workspace.error();
    workspace->store = store;
    ASSERT_TRUE(storage::save_store(*workspace));
}

std::string registry_archive(const std::string& body, const std::string& meta_version) {
    ZipBuilder zip;
    zip.file("SKILL.md", body);
    if (!meta_version.empty()) {
        zip.file("_meta.json", R"({"slug": "demo", "version": ")" + meta_version + R"("})");
    }
    return zip.bytes();
}

std::string repo_archive(std::size_t padding) {
    const std::string top = std::string("skills-") + revision + "/";
    ZipBuilder zip;
    zip.file(top + "README.md", "repo");
    zip.file(top + "skills/repo-demo/SKILL.md", "# Repo demo");
    if (padding > 0) {
        std::string bytes(padding, '\0');
        for (std::size_t i = 0; i < padding; ++i) {
            bytes[i] = static_cast<char>((i * 2654435761U) >> 13U);
        }
        zip.entry(
            {.name = top + "skills/repo-demo/data.bin", .content = bytes, .compressed = false});
    }
    return zip.bytes();
}

} // namespace zuv::installer::test
