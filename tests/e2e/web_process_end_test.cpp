// The real program, signed in against the fake site under a window manager on a display of the
// test's own, when the engine's web processes end under it (killed, as the system's memory limit
// or a crash in the graphics driver would end them): the site-flow window whose process ended
// closes and "main" hears that it closed; "main"'s own view comes back signed in and says once
// that it was started again, in either language; and a view that keeps ending is given up with a
// plain message. Pictures of the notice in both themes go to ZUV_SCREENSHOT_DIR when it is set.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "screen_picture.hpp"
#include "support/child_process.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/managed_display.hpp"
#include "support/process_tree.hpp"
#include "support/webdriver.hpp"
#include "support/x_window.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr char flow_title[] = "ZUV skills · 127.0.0.1.*";
constexpr char gave_up_title[] = "ZUV skills stopped";
constexpr char english_notice[] = "The view stopped and was started again. Nothing was lost.";
constexpr char turkish_notice[] = "Görünüm durdu ve yeniden başlatıldı. Hiçbir şey kaybolmadı.";

std::string notice_shows(const std::string& text) {
    return "[...document.querySelectorAll('.ui-toast')].some((t) => t.textContent.includes(" +
           js(text) + "))";
}

// Kills the processes and waits until they are gone.
void kill_all(const std::vector<int>& pids) {
    for (const int pid : pids) {
        ::kill(pid, SIGKILL);
    }
    EXPECT_TRUE(eventually(
        [&] { return std::ranges::all_of(pids, [](int pid) { return process_ended(pid); }); },
        10s));
}

bool shows_window(const ManagedDisplay& display, const std::string& title_pattern) {
    const std::regex pattern(title_pattern);
    try {
        return std::ranges::any_of(XWindow::visible_titles(display), [&](const std::string& title) {
            return std::regex_match(title, pattern);
        });
    } catch (const std::runtime_error&) {
        return false; // a window went between xdotool's search and its look at it
    }
}

// The flow window's web process ends while "main"'s runs on: the window goes, and "main"'s page,
// which the driver drives as usual, hears that the flow closed.
TEST(FlowWindowWebProcessEnd, TheWindowClosesAndMainHearsThatTheFlowClosed) {
    FakeSite site;
    ProgramFolders folders;
    const ManagedDisplay display{{1920, 1080, 0}, folders.root()};
    std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    environment.merge(display.environment());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    const int program = page.program_pid().value_or(0);
    const std::vector<int> main_processes = web_processes_of(program);

    const json answer = page.execute_async(
        "const done = arguments[arguments.length - 1];"
        "const shell = window.__ZUV_SHELL__;"
        "window.__heard = [];"
        "shell.listen('site-flow', (event) => window.__heard.push(event.payload))"
        "  .then(() => shell.invoke('site_flow_open',"
        "    {request: {kind: 'page', path: 'yasal/kosullar'}}))"
        "  .then((id) => done({ok: true, id}), (error) => done({ok: false, error}));");
    ASSERT_EQ(answer.at("ok"), true) << answer.dump();
    ASSERT_TRUE(eventually([&] { return shows_window(display, flow_title); }, 20s));
    // The window shows before its web process has finished starting, and the engine ends the
    // whole program when a process it is still starting dies. The page's request reaches the
    // site from a web process that runs.
    ASSERT_TRUE(eventually([&] { return site.count_of("/yasal/kosullar") > 0; }, 20s));
    std::vector<int> flow_processes;
    ASSERT_TRUE(eventually(
        [&] {
            flow_processes.clear();
            for (const int pid : web_processes_of(program)) {
                if (std::ranges::find(main_processes, pid) == main_processes.end()) {
                    flow_processes.push_back(pid);
                }
            }
            return !flow_processes.empty();
        },
        20s));

    kill_all(flow_processes);
    EXPECT_TRUE(eventually([&] { return !shows_window(display, flow_title); }, 20s));
    ASSERT_TRUE(page_says(page, "window.__heard.length > 0", 20s));
    EXPECT_EQ(page.execute("return window.__heard;"),
              (json::array({{{"id", answer.at("id")}, {"flow", "page"}, {"status", "closed"}}})));
    EXPECT_TRUE(page_says(page, main_frame_shown));
}

// "main"'s own view. The driver ends its session when the page's web process ends, so the
// program serves automation on a port of its own and a new session drives it on.
class MainViewWebProcessEnd : public ::testing::Test {
protected:
    std::map<std::string, std::string> program_environment() const {
        std::map<std::string, std::string> environment = site_environment(folders, site.origin());
        environment.merge(display.environment());
        environment["WEBKIT_INSPECTOR_SERVER"] = automation_target;
        // Served so, the engine's software GL brings the web process down now and then by
        // itself; drawn without GL composition, only the test ends it.
        environment["WEBKIT_DISABLE_COMPOSITING_MODE"] = "1";
        return environment;
    }

    void TearDown() override {
        if (HasFailure()) {
            std::cerr << "The program's output:\n" << program.standard_error() << "\n";
        }
    }

    std::vector<int> web_processes() { return web_processes_of(program.pid()); }

    // Kills "main"'s web process and waits until its new page shows the notice in this text and
    // the main frame.
    void restart_main_view(const std::string& notice) {
        const std::vector<int> processes = web_processes();
        ASSERT_FALSE(processes.empty());
        kill_all(processes);
        // The view loads again in a web process of its own.
        ASSERT_TRUE(eventually(
            [&] {
                const std::vector<int> now = web_processes();
                return std::ranges::any_of(now, [&](int pid) {
                    return std::ranges::find(processes, pid) == processes.end();
                });
            },
            20s))
            << page.program_state();
        ASSERT_TRUE(new_page_says(notice_shows(notice), 20s))
            << page.execute("return document.body.innerText;");
        ASSERT_TRUE(page_says(page, main_frame_shown, 60s)) << page.program_state();
    }

    // While the view loads again, a script can meet the page that is going or the load between
    // the two, and the driver then answers as for a dead web process: the session is taken anew
    // until the new page answers the condition.
    bool new_page_says(const std::string& condition, std::chrono::milliseconds limit) {
        return eventually(
            [&] {
                try {
                    page.reconnect();
                    return page_says(page, condition, 2s);
                } catch (const std::runtime_error&) {
                    return false;
                }
            },
            limit);
    }

    FakeSite site;
    ProgramFolders folders;
    ManagedDisplay display{{1920, 1080, 0}, folders.root()};
    const std::string automation_target = "127.0.0.1:" + std::to_string(free_loopback_port());
    ChildProcess program{
        built_program("zuv-skills"), {"--automation"}, program_environment(), folders.root()};
    WebDriverSession page{automation_target, program.pid(), folders.root()};
};

TEST_F(MainViewWebProcessEnd, TheViewComesBackSignedInAndSaysSoOnce) {
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    ASSERT_NO_FATAL_FAILURE(restart_main_view(english_notice));
    const XWindow window = XWindow::find(display, "ZUV skills");
    settled_picture(page, "program-view-restarted-notice-light");
    screen_picture(display, window.geometry(), "program-view-restarted-notice-light-screen");
    EXPECT_EQ(page.execute("return document.querySelector('.dk-account-trigger')"
                           "?.getAttribute('aria-label');"),
              "Account menu, Ada Lovelace");
    EXPECT_NE(program.standard_error().find("ended (it crashed); loading the view again"),
              std::string::npos)
        << program.standard_error();

    // Once: the page loaded again by other means says nothing.
    page.refresh();
    ASSERT_TRUE(page_says(page, main_frame_shown));
    ASSERT_NO_FATAL_FAILURE(settle(page));
    EXPECT_EQ(page.execute("return " + notice_shows(english_notice) + ";"), false);

    // Again, in Turkish and the dark theme.
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    page.execute("document.querySelector('.dk-chrome [data-utility=\"language\"]').click();");
    ASSERT_TRUE(page_says(page, "document.documentElement.lang === 'tr'"));
    ASSERT_NO_FATAL_FAILURE(restart_main_view(turkish_notice));
    settled_picture(page, "program-view-restarted-notice-dark");
    screen_picture(display, window.geometry(), "program-view-restarted-notice-dark-screen");
}

TEST_F(MainViewWebProcessEnd, AViewThatKeepsEndingIsGivenUpWithAMessage) {
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    // Three restarts within the minute; the fourth end is one too many.
    for (int restart = 0; restart < 3; ++restart) {
        ASSERT_NO_FATAL_FAILURE(restart_main_view(english_notice)) << restart;
    }
    kill_all(web_processes());
    ASSERT_TRUE(eventually([&] { return shows_window(display, gave_up_title); }, 20s))
        << json(XWindow::visible_titles(display)).dump();
    const XWindow window = XWindow::find(display, "ZUV skills");
    screen_picture(display, window.geometry(), "program-view-given-up");
    EXPECT_TRUE(web_processes().empty());
    EXPECT_NE(program.standard_error().find("ended (it crashed) once too often"), std::string::npos)
        << program.standard_error();

    // Closing the message closes the window, and the program ends.
    XWindow::find(display, gave_up_title).press_keys({"Return"});
    EXPECT_TRUE(program.wait_for_exit(30s).has_value());
}

} // namespace
} // namespace zuv::testing
