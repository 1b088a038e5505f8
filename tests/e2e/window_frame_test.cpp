#include <gtest/gtest.h>

#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

std::string toggle() {
    return "const done = arguments[arguments.length - 1];"
           "window.__ZUV_SHELL__.invoke('window_toggle_maximize', {})"
           ".then(v => done({ok: true, value: v}), e => done({ok: false, error: e}));";
}

// The test command's display is 1920 × 1080 without panels: the work area is the screen.
TEST(WindowFrame, StartsFittedAndTogglingTwiceRestoresTheBounds) {
    ProgramFolders folders;
    WebDriverSession page(built_program("zuv-skills"), folders.environment(), folders.root());

    // The window is shown once setup has ended, which may come after the page has loaded.
    const nlohmann::json start{210, 50, 1500, 980};
    EXPECT_TRUE(eventually([&] { return window_bounds(page) == start; }, std::chrono::seconds(20)))
        << window_bounds(page);

    EXPECT_EQ(page.execute_async(toggle()), (nlohmann::json{{"ok", true}, {"value", nullptr}}));
    EXPECT_TRUE(eventually(
        [&] {
            return window_bounds(page) == nlohmann::json{0, 0, 1920, 1080};
        },
        std::chrono::seconds(5)))
        << window_bounds(page);

    page.execute_async(toggle());
    EXPECT_TRUE(eventually([&] { return window_bounds(page) == start; }, std::chrono::seconds(5)))
        << window_bounds(page);
}

} // namespace
} // namespace zuv::testing
