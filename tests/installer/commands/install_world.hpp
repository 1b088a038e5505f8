#pragma once
// The program on the headless shell for the install command: a home whose agents are found by
// their folders alone (PATH empty), a data folder, a small catalogue of test items, the skills
// registry on 127.0.0.2 and the archive host on 127.0.0.1 as fakes; and a failed command's
// answer.

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "installer/records/install_progress.hpp"
#include "storage/install_records.hpp"
#include "storage/store.hpp"
#include "support/agent_environment.hpp"
#include "support/fake_peer.hpp"
#include "support/fake_registries.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::shell {

// An answer in a failure message: whether it succeeded, and its text.
inline void PrintTo(const Answer& answer, std::ostream* out) {
    *out << (answer.ok ? "ok " : "err ") << answer.text;
}

} // namespace zuv::shell

namespace zuv::installer::test {

namespace fs = std::filesystem;

// The answer of a command that failed with `text`.
inline shell::Answer failed(std::string_view text) {
    return {false, nlohmann::json(std::string(text)).dump()};
}

inline constexpr char revision[] = "0123456789abcdef0123456789abcdef01234567";
inline constexpr char registry_item[] = "skill:registry-demo";
inline constexpr char repo_item[] = "skill:repo-demo";
inline constexpr char mcp_item[] = "mcp:acme-remote";

// The catalogue of the tests; more items may be added before setup().
nlohmann::json test_items();

class InstallWorld {
public:
    // `data_dir`: a data folder of the test's own instead of a temporary one.
    explicit InstallWorld(std::optional<fs::path> data_dir = std::nullopt);

    // Agent folders: the agent counts as present once its root folder exists.
    void add_agent_folder(const std::string& relative) const;
    // Serves the registry's version lookup and archive of acme/demo.
    void serve_registry(const std::string& version, const std::string& archive);
    // Serves the repository archive of acme/skills at `rev`.
    void serve_repo_archive(const std::string& archive, const std::string& rev = revision);

    // Setup with these items as the catalogue, then (unless told not to) the overview.
    void start(const nlohmann::json& items = test_items(), bool load_overview = true);
    // The program ended and started again on the same folders, as after a hand edit of its
    // files; the events seen so far go with the old one.
    void restart();

    shell::Answer install(const std::string& id, const std::string& agent);
    shell::Answer remove(const std::string& record_id);
    shell::Answer set_enabled(const std::string& record_id, bool enabled);
    shell::Answer repair(const std::string& record_id);
    // The install-progress payloads emitted so far, in order.
    std::vector<nlohmann::json> progress();
    storage::Store stored() const;
    // Writes the store as the program's state.json, as a hand edit would.
    void store(const storage::Store& store) const;

    fs::path home() const { return home_.path(); }
    fs::path data() const { return data_dir_ ? *data_dir_ : data_.path(); }
    app::HeadlessApp& app() { return *app_; }
    testing::FakePeer& registry() { return registry_; }
    testing::FakePeer& archives() { return archives_; }
    testing::FakePeer& github() { return github_; }

private:
    testing::DefaultAgentEnvironment environment_;
    testing::TempDir empty_path_;
    testing::ScopedEnv path_{"PATH", empty_path_.path().string()};
    testing::TempDir home_;
    testing::TempDir data_;
    std::optional<fs::path> data_dir_;
    testing::FakeSkillsRegistry registry_;
    testing::FakePeer archives_{"127.0.0.1"};
    testing::FakePeer github_{"127.0.0.1"}; // GitHub's API, for the pin checks
    nlohmann::json items_;
    std::unique_ptr<app::HeadlessApp> app_ = std::make_unique<app::HeadlessApp>();
};

// A registry archive: SKILL.md and, when given, a _meta.json naming `meta_version`.
std::string registry_archive(const std::string& body, const std::string& meta_version = "");
// A revision archive: one top folder, the skill at skills/repo-demo, and `padding` bytes of
// stored content beside SKILL.md.
std::string repo_archive(std::size_t padding = 0);

} // namespace zuv::installer::test
