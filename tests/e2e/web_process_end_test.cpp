// The real program, signed in against the fake site under a window manager on a display of the
// test's own, when the engine's web processes end under it (killed, as the system's memory limit
// or a crash in the graphics driver would end them): the site-flow window whose process ended
// closes and "main" hears that it closed; "main"'s own view comes back signed in and says once
// that it was started again, in either language; and a view that keeps ending is given up with a
// plain message. Pictures of the notice in both themes go to ZUV_SCREENSHOT_DIR when it is set.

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

std::string notice_shows(const std::string& text) {
    return "[...document.querySelectorAll('.ui-toast')].some((t) => t.textContent.includes(" +
           js(text) + "))";
}

constexpr char english_notice[] = "The view stopped and was started again. Nothing was lost.";
constexpr char turkish_notice[] = "Görünüm durdu ve yeniden başlatıldı. Hiçbir şey kaybolmadı.";

class WebProcessEnd : public ::testing::Test {
protected:
    // The driver ends its session when the page's web process ends; the program serves
    // automation on a port of its own, so that a new session drives it on.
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

    // The web processes of the program now.
    std::vector<int> web_processes() { return web_processes_of(program.pid()); }

    // Kills the processes and waits until they are gone.
    static void kill_all(const std::vector<int>& pids) {
        for (const int pid : pids) {
            ::kill(pid, SIGKILL);
        }
        EXPECT_TRUE(eventually(
            [&] { return std::ranges::all_of(pids, [](int pid) { return process_ended(pid); }); },
            10s));
    }

    // Opens a page of the site in the flow window after the page listens to "site-flow" (its
    // payloads kept in window.__heard): the flow's id.
    std::string open_page_flow() {
        const json answer = page.execute_async(
            "const done = arguments[arguments.length - 1];"
            "const shell = window.__ZUV_SHELL__;"
            "window.__heard = [];"
            "shell.listen('site-flow', (event) => window.__heard.push(event.payload))"
            "  .then(() => shell.invoke('site_flow_open',"
            "    {request: {kind: 'page', path: 'yasal/kosullar'}}))"
            "  .then((id) => done({ok: true, id}), (error) => done({ok: false, error}));");
        EXPECT_EQ(answer.at("ok"), true) << answer.dump();
        return answer.value("id", "");
    }

    bool shows_window(const std::string& title_pattern) {
        const std::regex pattern(title_pattern);
        try {
            return std::ranges::any_of(
                XWindow::visible_titles(display),
                [&](const std::string& title) { return std::regex_match(title, pattern); });
        } catch (const std::runtime_error&) {
            return false; // a window went between xdotool's search and its look at it
        }
    }

    // Kills "main"'s web process and waits until its page is back in the main frame with the
    // notice in this text.
    void restart_main_view(const std::vector<int>& main_processes, const std::string& notice) {
        ASSERT_FALSE(main_processes.empty());
        kill_all(main_processes);
        page.reconnect();
        ASSERT_TRUE(page_says(page, notice_shows(notice), 20s))
            << page.execute("return document.body.innerText;");
        ASSERT_TRUE(page_says(page, main_frame_shown, 60s)) << page.program_state();
    }

    FakeSite site;
    ProgramFolders folders;
    ManagedDisplay display{{1920, 1080, 0}, folders.root()};
    const std::string automation_target = "127.0.0.1:" + std::to_string(free_loopback_port());
    ChildProcess program{
        built_program("zuv-skills"), {"--automation"}, program_environment(), folders.root()};
    WebDriverSession page{automation_target, program.pid(), folders.root()};
};

TEST_F(WebProcessEnd, TheFlowWindowClosesAndTheMainViewComesBackWithANotice) {
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    const std::vector<int> main_processes = web_processes();
    const std::string id = open_page_flow();
    ASSERT_TRUE(eventually([&] { return shows_window(flow_title); }, 20s));
    std::vector<int> flow_processes;
    ASSERT_TRUE(eventually(
        [&] {
            flow_processes.clear();
            for (const int pid : web_processes()) {
                if (std::ranges::find(main_processes, pid) == main_processes.end()) {
                    flow_processes.push_back(pid);
                }
            }
            return !flow_processes.empty();
        },
        20s));

    // The flow window's process ends: the window goes, and "main" hears that it closed.
    kill_all(flow_processes);
    ASSERT_TRUE(eventually([&] { return !shows_window(flow_title); }, 20s));
    ASSERT_TRUE(page_says(page, "window.__heard.length > 0", 20s));
    EXPECT_EQ(page.execute("return window.__heard;"),
              (json::array({{{"id", id}, {"flow", "page"}, {"status", "closed"}}})));
    EXPECT_TRUE(page_says(page, "document.querySelector('.dk-chrome')"));

    // "main"'s process ends: the page comes back, still signed in, and says so once.
    ASSERT_NO_FATAL_FAILURE(restart_main_view(main_processes, english_notice));
    const XWindow window = XWindow::find(display, "ZUV skills");
    settled_picture(page, "program-view-restarted-notice-light");
    screen_picture(display, window.geometry(), "program-view-restarted-notice-light-screen");
    EXPECT_EQ(page.execute("return document.querySelector('.dk-account-trigger')"
                           "?.getAttribute('aria-label');"),
              "Account menu, Ada Lovelace");
    // Once: a reload of the new page says nothing more.
    page.refresh();
    ASSERT_TRUE(page_says(page, main_frame_shown));
    ASSERT_NO_FATAL_FAILURE(settle(page));
    EXPECT_EQ(page.execute("return " + notice_shows(english_notice) + ";"), false);

    // Again, in Turkish and the dark theme.
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    page.execute("document.querySelector('.dk-chrome [data-utility=\"language\"]').click();");
    ASSERT_TRUE(page_says(page, "document.documentElement.lang === 'tr'"));
    ASSERT_NO_FATAL_FAILURE(restart_main_view(web_processes(), turkish_notice));
    settled_picture(page, "program-view-restarted-notice-dark");
    screen_picture(display, window.geometry(), "program-view-restarted-notice-dark-screen");
}

TEST_F(WebProcessEnd, AViewThatKeepsEndingIsGivenUpWithAMessage) {
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    // Three restarts within the minute; the fourth end is one too many.
    for (int restart = 0; restart < 3; ++restart) {
        ASSERT_NO_FATAL_FAILURE(restart_main_view(web_processes(), english_notice)) << restart;
    }
    kill_all(web_processes());
    ASSERT_TRUE(eventually([&] { return shows_window(gave_up_title); }, 20s))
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
