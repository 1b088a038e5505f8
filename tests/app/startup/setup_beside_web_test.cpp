// Start-up with setup's later half beside the web process: the folders and the lock first on
// the calling thread, then the catalogue and the shared states on a thread of their own. A call
// that comes before that half has ended waits for it and is answered from what it built; a
// failure there ends start-up with its text, closes the lock and lets no call through.

#include <cstdlib>
#include <future>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/program_bindings.hpp"
#include "app/startup/setup.hpp"
#include "base/try.hpp"
#include "catalog/catalog.hpp"
#include "catalog/embedded_documents.hpp"
#include "dispatch/dispatcher.hpp"
#include "platform/instance_lock.hpp"
#include "shell/deferred_setup.hpp"
#include "shell/headless/headless_shell.hpp"
#include "support/temp_dir.hpp"

namespace zuv::app {
namespace {

using namespace std::chrono_literals;

// The program's start on the headless shell: the window thread's half here, the other half
// held by `gate`, and the shell's handler letting calls through only once it has succeeded.
struct StartBesideWeb {
    zuv::testing::TempDir home;
    zuv::testing::TempDir data;
    SetupOptions options{.home = home.path(), .data_dir = data.path()};
    shell::HeadlessShell shell;
    std::optional<std::string> failure;
    std::optional<dispatch::Dispatcher> dispatcher;
    std::optional<shell::DeferredSetup> later;
    // Last: gone first, so that a test that never opens it still ends.
    std::promise<void> gate;

    std::expected<void, std::string> start() {
        auto locked = take_folders_and_lock(options);
        if (!locked) {
            return std::unexpected(locked.error());
        }
        later.emplace(
            [this, held = std::make_shared<LockedFolders>(std::move(*locked)),
             opened = gate.get_future().share()]() -> shell::DeferredSetup::Result {
                opened.wait();
                ZUV_TRY(setup_shared_states(shell, options, std::move(*held)));
                dispatcher.emplace(shell, program_bindings());
                return {};
            },
            [] {},
            [this](const shell::DeferredSetup::Result& ready) {
                if (!ready) {
                    failure = ready.error();
                }
            });
        shell.set_invoke_handler([this](shell::InvokeCall& call) {
            return later->finish() && dispatcher->handle(call);
        });
        return {};
    }

    std::future<shell::Answer> send(std::string command, std::string args) {
        return std::async(std::launch::async, [this, command, args] {
            return shell.invoke(command, shell::JsonArgs{args}).get();
        });
    }
};

std::string first_catalogue_id() {
    auto catalog = catalog::read_catalog(catalog::embedded_catalog_document());
    return catalog && !catalog->items.empty() ? catalog->items.front().id : std::string();
}

TEST(SetupBesideWeb, ACallBeforeTheCatalogueIsReadIsAnsweredFromItAfterwards) {
    StartBesideWeb start;
    ASSERT_TRUE(start.start());
    const std::string id = first_catalogue_id();
    ASSERT_FALSE(id.empty());

    auto early = start.send("get_item", nlohmann::json{{"id", id}}.dump());
    EXPECT_EQ(early.wait_for(0s), std::future_status::timeout);
    start.gate.set_value();
    const shell::Answer answer = early.get();
    ASSERT_TRUE(answer.ok) << answer.text;
    EXPECT_EQ(answer.value().at("id"), id);
    EXPECT_FALSE(start.failure);
    // And a task command, after the start.
    EXPECT_TRUE(start.send("overview", "{}").get().ok);
}

TEST(SetupBesideWeb, AFailureOfTheLaterHalfEndsStartUpWithItsTextAndFreesTheLock) {
    StartBesideWeb start;
    ASSERT_TRUE(start.start());
    auto early = start.send("overview", "{}");
    // The package kind is read in the later half; a wrong one is fatal there.
    ::setenv("ZUV_PACKAGE_KIND", "boxed", 1);
    start.gate.set_value();
    const shell::Answer answer = early.get();
    ::unsetenv("ZUV_PACKAGE_KIND");

    EXPECT_EQ(start.failure, std::optional<std::string>(
                                 "ZUV_PACKAGE_KIND is neither none nor user-binary: boxed"));
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.text, "\"Command overview not found\"");
    EXPECT_FALSE(start.dispatcher);
    EXPECT_TRUE(platform::InstanceLock::acquire(start.data.path() / "app.lock"));
}

TEST(SetupBesideWeb, ASecondInstanceStopsAtTheLockBeforeTheLaterHalf) {
    StartBesideWeb first;
    ASSERT_TRUE(first.start());
    StartBesideWeb second;
    second.options.data_dir = first.data.path();
    EXPECT_EQ(second.start(), std::unexpected(std::string("ZUV skills zaten çalışıyor.")));
    EXPECT_FALSE(second.later);
    first.gate.set_value();
    EXPECT_TRUE(first.later->finish());
}

} // namespace
} // namespace zuv::app
