// The index of the skills the program installed, the context a command builds from state.json,
// and the lock every report command takes.

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "catalog/catalog.hpp"
#include "catalog/live/live_catalog.hpp"
#include "reports/ids.hpp"
#include "reports/measurement/keys.hpp"
#include "reports/reports_shared.hpp"
#include "storage/install_records.hpp"
#include "support/temp_dir.hpp"

namespace zuv::reports {
namespace {

// The tests depend on the item, the agent, the path and the type. The other fields are fixed
// fillers, and two records may share an id.
storage::Installed skill(std::string item_id, std::string agent, std::string path,
                         std::string type = "skill") {
    return storage::Installed{.id = "id",
                              .itemId = std::move(item_id),
                              .agentId = std::move(agent),
                              .name = "n",
                              .type = std::move(type),
                              .at = "2026-01-01T00:00:00Z",
                              .path = std::move(path)};
}

// The live catalogue is built from the data folder and the shared catalogue, so it is declared
// last: members are destroyed in reverse order, and it goes before the things it was built from.
class InstallIndex : public ::testing::Test {
protected:
    void SetUp() override {
        auto built = catalog::new_live_catalog(data.path(), *catalogue);
        // The ASSERT leaves SetUp on a failure, so the next line does not dereference a result
        // that holds an error.
        ASSERT_TRUE(built) << built.error();
        live = *built;
    }

    testing::TempDir home;
    testing::TempDir data;
    std::shared_ptr<const catalog::Catalog> catalogue = std::make_shared<catalog::Catalog>();
    std::shared_ptr<catalog::LiveCatalog> live;
};

TEST_F(InstallIndex, TheLastRecordWinsPerAgentAndTheFirstSlugPerFolder) {
    // The folder is the last part of the path, in lower case, with either kind of slash and a
    // trailing \"/./\" dropped: \"PDF\\\" gives \"pdf\" and \"tail/./\" gives \"tail\". Paths
    // ending in \"..\", \"/\" or a bare drive give no folder.
    const SkillKeyContext context = build_install_index(
        {skill("zuv-live:pdf", "codex", "/h/.codex/skills/PDF\\"),
         skill("unknown-item", "codex", "/h/.codex/skills/pdf"),
         skill("zuv-live:other", "nobody", "/h/x/skills/Other/"),
         skill("zuv-live:fetch", "claude", "/h/.claude.json", "mcp"),
         skill("zuv-live:BAD", "claude", "/h/.claude/skills/bad"),
         skill("zuv-live:dots", "claude", "/h/.claude/skills/.."),
         skill("zuv-live:root", "claude", "/"), skill("zuv-live:drive", "claude", "C:\\"),
         skill("zuv-live:tail", "Claude Code", "/h/.claude/skills/tail/./")},
        *live);
    ASSERT_TRUE(context.by_agent_folder.contains(AgentFolder{"codex", "pdf"}));
    // The second record for codex and pdf has an item that gives no slug, and being the last it
    // clears the first one's. The index by folder keeps the slug it met first.
    EXPECT_EQ(context.by_agent_folder.at(AgentFolder{"codex", "pdf"}), std::nullopt);
    EXPECT_EQ(context.by_folder.at("pdf"), "pdf");
    // An unknown agent enters by_folder only; an MCP record neither.
    EXPECT_FALSE(context.by_agent_folder.contains(AgentFolder{"other", "other"}));
    EXPECT_EQ(context.by_folder.at("other"), "other");
    EXPECT_FALSE(context.by_folder.contains(".claude.json"));
    // A slug that makes no key is held as none.
    EXPECT_EQ(context.by_agent_folder.at(AgentFolder{"claude", "bad"}), std::nullopt);
    EXPECT_FALSE(context.by_folder.contains(".."));
    EXPECT_FALSE(context.by_folder.contains("c:"));
    EXPECT_EQ(context.by_agent_folder.at(AgentFolder{"claude", "tail"}), "tail");
    // The total catches an entry made under a name that the checks above do not mention.
    EXPECT_EQ(context.by_folder.size(), 4u);
}

TEST_F(InstallIndex, TheContextReadsStateJsonAndAttachesTheKeys) {
    auto keys = std::make_shared<const measurement::CatalogueKeyIndex>();
    const WorkerContext worker{.home = home.path(),
                               .dataDir = data.path(),
                               .catalog = catalogue,
                               .liveCatalog = live,
                               .keyIndex = keys};
    // No state.json: no installs.
    SkillKeyContext context = reports_context(worker);
    EXPECT_TRUE(context.by_folder.empty());
    // This compares pointers: the context shares the index it was given and holds no copy of it.
    EXPECT_EQ(context.catalogue_keys, keys);
    auto records = load_installed_records(worker);
    ASSERT_TRUE(records);
    EXPECT_TRUE(records->empty());

    // The stream is a temporary, so it is closed at the end of the statement and the file is
    // complete before the context reads it.
    std::ofstream(data / "state.json")
        << R"({"installed": [)" << storage::installed_json(skill("zuv-live:pdf", "codex", "/s/pdf"))
        << R"(], "history": [], "favorites": []})";
    context = reports_context(worker);
    EXPECT_EQ(context.by_folder.at("pdf"), "pdf");
    records = load_installed_records(worker);
    ASSERT_TRUE(records) << records.error();
    ASSERT_EQ(records->size(), 1u);

    // Broken JSON: the context has no installs, the loader says why.
    std::ofstream(data / "state.json", std::ios::trunc) << "{broken";
    context = reports_context(worker);
    EXPECT_TRUE(context.by_folder.empty());
    records = load_installed_records(worker);
    ASSERT_FALSE(records);
    // The text after the prefix depends on the reader's own message, so just the beginning is
    // compared.
    EXPECT_TRUE(records.error().starts_with("Kurulum kaydı okunamadı: ")) << records.error();
}

TEST(ReportsLock, APoisonedLockIsTheCommandsErrorText) {
    testing::TempDir home;
    GuardedReports reports(init_reports_state(home.path(), home.path()));
    // The result is a temporary and gives the lock back at the end of the statement. Held any
    // longer, it would still be locked when the next block takes it.
    ASSERT_TRUE(lock_reports(reports));
    try {
        // The guard needs a name to live until the throw. It is then released while the exception
        // unwinds, which is what marks the lock as poisoned.
        auto held = reports.lock();
        throw std::runtime_error("a holder fails");
    } catch (const std::runtime_error&) {
    }
    const auto refused = lock_reports(reports);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "Could not access reports.");
}

} // namespace
} // namespace zuv::reports
