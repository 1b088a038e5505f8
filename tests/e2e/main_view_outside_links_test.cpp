// The real program's main view and the outside host, signed in against the fake site, under a
// window manager on a display of the test's own. A listener on 127.0.0.1, reached as
// "localhost", stands in for the outside host and must see no connection: a followed https link
// leaves only through the external-link dialog, to the desktop's browser; http and mail links
// go nowhere; and the engine's own menu of a link downloads nothing. The links are laid over
// the page by the test, as a link past the interface's own rules would stand. Pictures of the
// window with its dialog and its menu, in both themes, go to ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "screen_picture.hpp"
#include "support/connection_counter.hpp"
#include "support/desktop_handlers.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/managed_display.hpp"
#include "support/webdriver.hpp"
#include "support/x_window.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The dialog's titles in English and in Turkish, as the patterns by which xdotool finds them.
constexpr char dialog_title_pattern[] = "Open in your web browser\\?";
constexpr char turkish_dialog_title_pattern[] = "Web tarayıcında açılsın mı\\?";

class MainViewOutsideLinks : public ::testing::Test {
protected:
    std::map<std::string, std::string> program_environment() const {
        std::map<std::string, std::string> environment = site_environment(folders, site.origin());
        environment.merge(display.environment());
        // The X server's picture of the window holds the page only when the page is drawn
        // without GL composition.
        environment["WEBKIT_DISABLE_COMPOSITING_MODE"] = "1";
        return environment;
    }

    std::string outside_url(const std::string& path) const {
        return "https://localhost:" + std::to_string(outside.port()) + path;
    }

    // A link laid over the page at `top` pixels from the window's top.
    void add_link(const std::string& id, const std::string& href, int top) {
        page.execute("const a = document.createElement('a'); a.id = " + js(id) +
                     "; a.href = " + js(href) + "; a.textContent = " + js(href) + ";" +
                     "a.style.cssText = 'position:fixed;left:40px;top:" + std::to_string(top) +
                     "px;z-index:2147483647;padding:8px 14px;font:16px sans-serif;"
                     "background:Canvas;color:LinkText;border:1px solid currentColor';"
                     "document.body.append(a); return null;");
    }

    // Follows the link as a click on it would, once the driver has its answer.
    void follow(const std::string& id) {
        page.execute("setTimeout(() => document.getElementById(" + js(id) +
                     ").click(), 0); return null;");
    }

    // The middle of the link, in the window's coordinates (the view fills the window).
    std::pair<int, int> middle_of(const std::string& id) {
        const json box = page.execute("const r = document.getElementById(" + js(id) +
                                      ").getBoundingClientRect();"
                                      "return [Math.round(r.left + r.width / 2),"
                                      " Math.round(r.top + r.height / 2)];");
        return {box.at(0).get<int>(), box.at(1).get<int>()};
    }

    bool dialog_shows(const char* title_pattern = dialog_title_pattern) {
        try {
            return !display
                        .run("xdotool", {"search", "--onlyvisible", "--name",
                                         std::string("^") + title_pattern + "$"})
                        .empty();
        } catch (const std::runtime_error&) {
            return false; // xdotool fails while no window matches
        }
    }

    bool outside_reached(std::chrono::milliseconds watch = 2s) {
        return eventually([&] { return outside.connections() > 0; }, watch);
    }

    FakeSite site;
    ProgramFolders folders;
    // Installed before the program starts, so that its opener finds only this handler.
    RecordingDesktopHandler handler{
        folders.data_home(),
        folders.config_home(),
        {"x-scheme-handler/https", "x-scheme-handler/http", "x-scheme-handler/mailto"}};
    ConnectionCounter outside;
    ManagedDisplay display{{1920, 1080, 0}, folders.root()};
    WebDriverSession page{built_program("zuv-skills"), program_environment(), folders.root()};
};

TEST_F(MainViewOutsideLinks, AFollowedHttpsLinkOpensInTheBrowserOnlyAfterTheDialog) {
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    add_link("zuv-probe-http", "http://localhost:" + std::to_string(outside.port()) + "/plain",
             120);
    add_link("zuv-probe-mail", "mailto:someone@example.com", 170);
    add_link("zuv-probe-https", outside_url("/guide"), 220);
    const XWindow window = XWindow::find(display, "ZUV skills");

    // Neither http nor mail leaves; the https link asks first.
    follow("zuv-probe-http");
    follow("zuv-probe-mail");
    follow("zuv-probe-https");
    ASSERT_TRUE(eventually([&] { return dialog_shows(); }, 20s))
        << json(handler.arguments()).dump();
    EXPECT_TRUE(handler.arguments().empty()) << json(handler.arguments()).dump();
    screen_picture(display, window.geometry(), "program-outside-link-dialog-light");

    // Staying opens nothing.
    XWindow::find(display, dialog_title_pattern).press_keys({"Escape"});
    ASSERT_TRUE(eventually([&] { return !dialog_shows(); }, 20s));
    EXPECT_TRUE(handler.arguments().empty()) << json(handler.arguments()).dump();

    // Opening hands the address, and only it, to the desktop's browser.
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    follow("zuv-probe-https");
    ASSERT_TRUE(eventually([&] { return dialog_shows(); }, 20s));
    screen_picture(display, window.geometry(), "program-outside-link-dialog-dark");
    XWindow::find(display, dialog_title_pattern).press_keys({"Tab", "Return"});
    const std::vector<std::string> handed = handler.wait_for_arguments(1, 30s);
    EXPECT_EQ(handed, std::vector<std::string>{outside_url("/guide")});
    EXPECT_TRUE(eventually([&] { return !dialog_shows(); }, 20s));

    // The dialog speaks the interface's language.
    page.execute("document.querySelector('.dk-chrome [data-utility=\"language\"]').click();");
    ASSERT_TRUE(page_says(page, "document.documentElement.lang === 'tr'"));
    follow("zuv-probe-https");
    ASSERT_TRUE(eventually([&] { return dialog_shows(turkish_dialog_title_pattern); }, 20s));
    EXPECT_FALSE(dialog_shows());
    XWindow::find(display, turkish_dialog_title_pattern).press_keys({"Escape"});
    EXPECT_TRUE(eventually([&] { return !dialog_shows(turkish_dialog_title_pattern); }, 20s));
    EXPECT_EQ(handler.arguments().size(), 1U) << json(handler.arguments()).dump();
    EXPECT_FALSE(outside_reached()) << outside.connections() << " connections";
}

TEST_F(MainViewOutsideLinks, TheEngineMenuOfALinkDownloadsNothing) {
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    add_link("zuv-probe-file", outside_url("/notes.zip"), 160);
    const XWindow window = XWindow::find(display, "ZUV skills");
    const auto [x, y] = middle_of("zuv-probe-file");

    for (const bool dark : {false, true}) {
        if (dark) {
            ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
        }
        const std::size_t before = XWindow::visible_count(display);
        window.click(x, y, 3);
        ASSERT_TRUE(eventually([&] { return XWindow::visible_count(display) > before; }, 20s));
        screen_picture(display, window.geometry(),
                       dark ? "program-link-menu-dark" : "program-link-menu-light");
        // The engine's menu names its download item with this key.
        display.run("xdotool", {"key", "d"});
        EXPECT_FALSE(outside_reached()) << outside.connections() << " connections";
        display.run("xdotool", {"key", "Escape"});
        ASSERT_TRUE(eventually([&] { return XWindow::visible_count(display) == before; }, 20s));
    }
}

} // namespace
} // namespace zuv::testing
