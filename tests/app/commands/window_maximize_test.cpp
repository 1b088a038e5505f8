// window_toggle_maximize through the program's dispatcher, called from the page of a window
// with no display behind it.

#include <memory>
#include <mutex>
#include <optional>

#include <gtest/gtest.h>

#include "app/program_bindings.hpp"
#include "app/startup/setup.hpp"
#include "app/window/main_window_frame.hpp"
#include "dispatch/dispatcher.hpp"
#include "support/fake_window.hpp"
#include "support/recording_opener.hpp"
#include "support/temp_dir.hpp"

namespace zuv::app {
namespace {

using shell::Point;
using shell::Size;
using shell::WorkArea;

// 40 less than the 1080 height used for the system-maximized window below, so the two kinds of
// maximizing can be told apart by size.
constexpr WorkArea monitor{0, 0, 1920, 1040};

// A shell whose one window is the fake window "main".
class WindowedShell final : public shell::AppHandle {
public:
    void emit(std::string_view, std::string_view, const zuv::json::RawValue&) override {}
    shell::Window* window(std::string_view label) override {
        // Any other label gets null, which is how a call from an unknown window is played.
        return label == main.label() ? &main : nullptr;
    }
    void exit(int) override {}
    void restart(shell::RestartRequest) override {}

    zuv::testing::FakeWindow main;
};

struct Reply {
    bool ok = false;
    nlohmann::json value;
};

class WindowToggleMaximize : public ::testing::Test {
protected:
    // The fake window is described before setup runs, because setup places the window from its
    // monitors and size.
    void SetUp() override {
        shell.main.monitors = std::vector<WorkArea>{monitor};
        shell.main.primary = monitor;
        shell.main.size = Size{1300, 800};
        const auto ready =
            setup(shell, {.home = home.path(),
                          .data_dir = data.path(),
                          .opener = std::make_shared<zuv::testing::RecordingOpener>()});
        ASSERT_TRUE(ready) << ready.error();
        // The same object the command works on, shared through the shell's states, so the tests
        // can look at what a toggle saved or cleared.
        saved = shell.states().get<SavedBounds>();
        ASSERT_TRUE(saved);
    }

    // The window-thread command answers before handle() returns.
    Reply toggle(std::string window = "main") {
        // The responder writes to this local by reference, which holds only because the answer
        // comes before handle() returns; a later one would write to a dead variable.
        std::optional<Reply> reply;
        shell::InvokeCall call{
            .command = "window_toggle_maximize",
            .body = shell::JsonArgs{"{}"},
            .window = std::move(window),
            .responder = shell::Responder([&](bool ok, const std::string& text) {
                // Success and error texts are both JSON, so one parse serves for both.
                reply = Reply{ok, nlohmann::json::parse(text)};
            }),
        };
        // True means that the command was taken, not that it succeeded: a refused call returns
        // true as well and shows its failure in the reply.
        EXPECT_TRUE(dispatcher.handle(call));
        EXPECT_TRUE(reply);
        return reply.value_or(Reply{});
    }

    zuv::testing::TempDir home;
    zuv::testing::TempDir data;
    WindowedShell shell;
    // Built from the shell, so it has to be declared after it; it is also destroyed before it.
    dispatch::Dispatcher dispatcher{shell, app::program_bindings(), 1};
    std::shared_ptr<SavedBounds> saved;
};

TEST_F(WindowToggleMaximize, FillsTheWorkAreaThenRestoresTheEarlierBounds) {
    // Setup centred the window.
    const Point start{310, 120};
    // Centred in the work area: (1920 - 1300) / 2 = 310 and (1040 - 800) / 2 = 120.
    ASSERT_EQ(shell.main.position, start);

    Reply reply = toggle();
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.value, nullptr);
    EXPECT_EQ(shell.main.position, (Point{0, 0}));
    EXPECT_EQ(shell.main.size, (Size{1920, 1040}));
    EXPECT_TRUE(is_custom_maximized(shell.main, *saved));

    reply = toggle();
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(shell.main.position, start);
    EXPECT_EQ(shell.main.size, (Size{1300, 800}));
    // Restoring uses up the saved bounds, so the next toggle maximizes again.
    EXPECT_FALSE(saved->peek());
}

TEST_F(WindowToggleMaximize, ASystemMaximizedWindowEndsCustomMaximized) {
    shell.main.system_maximized = true;
    shell.main.position = Point{0, 0};
    // The system's maximize covers 1080 rows; the toggle has to leave that state once and end at
    // the work area's 1040.
    shell.main.size = Size{1920, 1080};

    const Reply reply = toggle();

    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(shell.main.left_system_maximize, 1);
    EXPECT_FALSE(shell.main.system_maximized);
    EXPECT_EQ(shell.main.size, (Size{1920, 1040}));
    EXPECT_TRUE(is_custom_maximized(shell.main, *saved));
}

TEST_F(WindowToggleMaximize, ACallFromNoWindowIsRefused) {
    // The shell has no window with this label. The call is still answered, with an error text, and
    // the main window stays where setup put it.
    const Reply reply = toggle("site-flow");
    EXPECT_FALSE(reply.ok);
    EXPECT_TRUE(reply.value.is_string());
    EXPECT_EQ(shell.main.position, (Point{310, 120}));
}

} // namespace
} // namespace zuv::app
