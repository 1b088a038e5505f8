/*
 * Sets up the disk state that the journal tests start from and reads back what they leave. Missing
 * parent folders are made on each write, so a test can name a deep path in an empty world.
 * stored() goes through load(), so a comparison with it checks what is on disk, not a workspace
 * the test already holds.
 */
#include "installer/journal/journal_world.hpp"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "installer/fingerprint/skill_fingerprint.hpp"

namespace zuv::installer::test {

JournalWorld::JournalWorld() {
    fs::create_directories(home());
    fs::create_directories(data());
}

void JournalWorld::write_skill(const fs::path& folder, const std::string& body) {
    write_file(folder / "SKILL.md", body);
    write_file(folder / "ref" / "a.txt", "x");
}

void JournalWorld::write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string JournalWorld::read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

storage::Installed JournalWorld::skill_record(const fs::path& folder) const {
    // The fingerprint comes from `folder`, while the path below is skill(). A staged copy can thus
    // be recorded before it is renamed into place.
    auto fingerprint = skill_fingerprint(folder, {home(), data()});
    EXPECT_TRUE(fingerprint.has_value()) << fingerprint.error();
    return storage::Installed{.id = record_id,
                              .itemId = "skill:demo",
                              .agentId = "claude",
                              .name = "Demo skill",
                              .type = "skill",
                              .at = "2026-01-02T03:04:05Z",
                              .path = skill().string(),
                              .hash = fingerprint.value_or("")};
}

storage::Installed JournalWorld::mcp_record() const {
    return storage::Installed{.id = record_id,
                              .itemId = "mcp:demo",
                              .agentId = "claude",
                              .name = "Demo server",
                              .type = "mcp",
                              .at = "2026-01-02T03:04:05Z",
                              .path = config().string(),
                              .key = "zuv-0123456789abcdef",
                              .config = nlohmann::json{{"command", "demo"}}};
}

void JournalWorld::save_store(const storage::Store& store) const {
    auto bytes = storage::write_store(store);
    // A failed assertion leaves only this function: state.json is not written and the calling test
    // runs on.
    ASSERT_TRUE(bytes.has_value());
    write_file(data() / "state.json", *bytes);
}

storage::Store JournalWorld::stored() const {
    auto workspace = load();
    return workspace.store;
}

storage::Workspace JournalWorld::load() const {
    auto workspace = storage::load_store(home(), data(), nullptr);
    EXPECT_TRUE(workspace.has_value()) << workspace.error();
    // After a failed load the test is already marked as failed; an empty workspace lets it run on
    // without reading a value that is not there.
    return workspace ? std::move(*workspace) : storage::Workspace{};
}

} // namespace zuv::installer::test
