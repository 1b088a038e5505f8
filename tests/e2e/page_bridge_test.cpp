#include <gtest/gtest.h>

#include "program_fixture.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

// Runs `invoke` in the page and reports how it settled.
std::string settling_script(const std::string& call) {
    return "const done = arguments[arguments.length - 1];" + call +
           ".then(v => done({ok: true, value: v === undefined ? null : v}),"
           " e => done({ok: false, error: e}));";
}

TEST(PageBridge, PageCallsTheShellAndIsRefusedWhatIsNotAllowed) {
    ProgramFolders folders;
    WebDriverSession page(built_program("zuv-skills"), folders.environment(), folders.root());

    EXPECT_EQ(page.execute("return location.origin;"), "zuv://localhost");
    EXPECT_EQ(page.execute("return typeof window.__ZUV_SHELL__;"), "object");

    const auto unknown =
        page.execute_async(settling_script("window.__ZUV_SHELL__.invoke('no_such_command', {})"));
    EXPECT_EQ(unknown,
              (nlohmann::json{{"ok", false}, {"error", "Command no_such_command not found"}}));

    const auto refused = page.execute_async(
        settling_script("window.__ZUV_SHELL__.invoke('plugin:window|maximize', {})"));
    EXPECT_EQ(refused,
              (nlohmann::json{{"ok", false},
                              {"error", "Command plugin:window|maximize not allowed by ACL"}}));

    const auto listened = page.execute_async(settling_script(
        "window.__ZUV_SHELL__.listen('install-progress', () => {}).then(u => typeof u)"));
    EXPECT_EQ(listened, (nlohmann::json{{"ok", true}, {"value", "function"}}));

    // The page's own scripts find no message handler to post a message of their own making to:
    // it lives in the world of the shell's transport, which only the shell's script reaches.
    EXPECT_EQ(page.execute("return typeof (window.webkit && window.webkit.messageHandlers &&"
                           " window.webkit.messageHandlers.zuv);"),
              "undefined");
}

TEST(PageBridge, LocalStorageSurvivesARestart) {
    ProgramFolders folders;
    {
        WebDriverSession page(built_program("zuv-skills"), folders.environment(), folders.root());
        page.execute("localStorage.setItem('zuv-e2e', 'kept'); return null;");
        page.close();
    }
    // The driver closes the program in the background; the next one needs its lock.
    ASSERT_TRUE(eventually([&] { return !lock_is_held(folders.data_dir() / "app.lock"); },
                           std::chrono::seconds(20)));
    WebDriverSession page(built_program("zuv-skills"), folders.environment(), folders.root());
    EXPECT_EQ(page.execute("return localStorage.getItem('zuv-e2e');"), "kept");
}

} // namespace
} // namespace zuv::testing
