// Setup shares the reports: their locked state naming the two folders, without creating
// either, and the worker's context with the key index built from the embedded catalogue.

#include <filesystem>

#include <gtest/gtest.h>

#include "app/startup/setup.hpp"
#include "catalog/catalog.hpp"
#include "catalog/embedded_documents.hpp"
#include "reports/measurement/keys.hpp"
#include "reports/reports_shared.hpp"
#include "shell/headless/headless_shell.hpp"
#include "support/temp_dir.hpp"

namespace zuv::app {
namespace {

TEST(SetupReports, SharesTheReportsStateAndTheKeyIndexOfTheEmbeddedCatalogue) {
    zuv::testing::TempDir home;
    zuv::testing::TempDir data;
    shell::HeadlessShell shell;
    const SetupOptions options{.home = home.path(), .data_dir = data.path()};
    auto locked = take_folders_and_lock(options);
    ASSERT_TRUE(locked) << locked.error();
    ASSERT_TRUE(setup_shared_states(shell, options, std::move(*locked)));

    const auto shared = shell.states().get<reports::ReportsShared>();
    ASSERT_TRUE(shared);
    auto access = shared->reports->lock();
    ASSERT_TRUE(access);
    EXPECT_EQ((*access)->inboxRoot, home.path() / ".zuv" / "reports");
    EXPECT_EQ((*access)->privateDir, data.path() / "reports");
    EXPECT_FALSE(std::filesystem::exists(home.path() / ".zuv"));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "reports"));

    ASSERT_TRUE(shared->worker.keyIndex);
    ASSERT_TRUE(shared->worker.catalog);
    EXPECT_EQ(shared->worker.home, home.path());
    // Every official pick of the embedded catalogue has its "p:" key.
    std::size_t picks = 0;
    for (const catalog::Item& item : shared->worker.catalog->items) {
        if (item.pick && item.id.starts_with("zuv-pick:")) {
            ++picks;
            EXPECT_EQ(shared->worker.keyIndex->key_of_id(item.id),
                      "p:" + item.id.substr(std::string_view("zuv-pick:").size()))
                << item.id;
        }
    }
    EXPECT_GT(picks, 0u);
    EXPECT_GT(shared->worker.keyIndex->by_id.size(), picks);
}

} // namespace
} // namespace zuv::app
