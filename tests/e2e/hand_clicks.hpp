#pragma once
// Clicks by hand in a start of the real program without the driver. A view under the driver's
// control never shows a file chooser (the driver's session answers every one itself), so a
// test that needs GTK's chooser records in a driven start where each click lands, then starts
// the program again without the driver and clicks there with the X server's pointer.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/child_process.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/managed_display.hpp"
#include "support/webdriver.hpp"
#include "support/x_window.hpp"

namespace zuv::testing {

// A point of the main window, in its own coordinates, that the hand clicks, or where it turns
// the wheel by so many notches (down, or up when negative).
struct HandPoint {
    int x = 0;
    int y = 0;
    int wheel_notches = 0;
};

// The middle of the element of the script expression in the page's viewport. The web view
// fills the window, so the viewport's coordinates are the window's.
inline HandPoint hand_point_of(WebDriverSession& page, const std::string& element) {
    const nlohmann::json middle =
        page.execute("const r = (" + element +
                     ").getBoundingClientRect();"
                     "return [Math.round(r.x + r.width / 2), Math.round(r.y + r.height / 2)];");
    return {middle.at(0).get<int>(), middle.at(1).get<int>()};
}

// Waits for the element, notes where a hand would click it and clicks it through the page, so
// that the next step's element shows as it will after the hand's click.
inline void note_hand_click(WebDriverSession& page, const std::string& element,
                            std::vector<HandPoint>& points) {
    ASSERT_TRUE(page_says(page, element, std::chrono::seconds(20)))
        << page.execute("return document.body.innerText;");
    points.push_back(hand_point_of(page, element));
    page.execute("(" + element + ").click(); return null;");
}

// Notes turns of the wheel over the box the element scrolls in: up to its start, where the
// points noted before it lie whatever an earlier try scrolled, then down to its end, and
// scrolls it there through the page. A turn of more notches than the box needs ends there as
// well, so the element's place after it does not hang on how far one notch goes.
inline void note_hand_scroll_to_end(WebDriverSession& page, const std::string& element,
                                    std::vector<HandPoint>& points) {
    ASSERT_TRUE(page_says(page, element, std::chrono::seconds(20)))
        << page.execute("return document.body.innerText;");
    const nlohmann::json scrolled = page.execute(
        "let box = (" + element +
        ").parentElement;"
        "while (box && !(box.scrollHeight > box.clientHeight && "
        "/(auto|scroll)/.test(getComputedStyle(box).overflowY))) box = box.parentElement;"
        "box = box ?? document.scrollingElement;"
        "const r = box.getBoundingClientRect();"
        "const top = Math.max(r.top, 0), bottom = Math.min(r.bottom, innerHeight);"
        "box.scrollTo({top: box.scrollHeight, behavior: 'instant'});"
        "return [Math.round(r.left + r.width / 2), Math.round((top + bottom) / 2), "
        "box.scrollTop];");
    ASSERT_TRUE(scrolled.is_array()) << scrolled.dump();
    const int notches = scrolled.at(2).get<int>() / 20 + 10;
    const int x = scrolled.at(0).get<int>();
    const int y = scrolled.at(1).get<int>();
    std::vector<HandPoint> turned{{.x = x, .y = y, .wheel_notches = -notches}};
    turned.reserve(points.size() + 2);
    std::ranges::copy(points, std::back_inserter(turned));
    turned.push_back({.x = x, .y = y, .wheel_notches = notches});
    points = std::move(turned);
}

// Clicks the points in turn until `done` holds, for up to `limit`. Each try first closes with
// Escape what an earlier one left open (a menu, a tray); one can miss while the start-up splash
// still covers the page or while the page is still loading what the click needs.
inline bool hand_clicks_until(const XWindow& window, const std::vector<HandPoint>& points,
                              const std::function<bool()>& done,
                              std::chrono::seconds limit = std::chrono::seconds(60)) {
    return eventually(
        [&] {
            window.press_keys({"Escape"});
            for (const HandPoint& point : points) {
                if (point.wheel_notches != 0) {
                    window.turn_wheel(point.x, point.y, point.wheel_notches);
                } else {
                    window.click(point.x, point.y);
                }
            }
            return eventually(done, std::chrono::seconds(5));
        },
        limit);
}

// The GET requests of `path` (without its query) the fake site has had: what a start without
// the driver waits on to know that a click took.
inline std::size_t hand_site_gets_of(const FakeSite& site, const std::string& path) {
    const auto requests = site.requests();
    return static_cast<std::size_t>(std::ranges::count_if(requests, [&](const auto& request) {
        return request.method == "GET" && request.path() == path;
    }));
}

// The fake site and the program's folders on a display of the test's own with a window
// manager, which places the main window alike in every start.
class HandDrivenProgram : public ::testing::Test {
protected:
    std::map<std::string, std::string> environment() const {
        std::map<std::string, std::string> all = site_environment(folders, site.origin());
        all.merge(display.environment());
        return all;
    }

    // The main window of a driven start, where the page's viewport is the window's.
    void note_hand_window(WebDriverSession& page, XGeometry& geometry) const {
        geometry = XWindow::find(display, "ZUV skills").geometry();
        ASSERT_EQ(page.execute("return [innerWidth, innerHeight];"),
                  (nlohmann::json{geometry.width, geometry.height}));
    }

    // The main window of a start without the driver, where the driven one had it; throws
    // when it moved, as the noted clicks would then miss.
    XWindow hand_window(const XGeometry& noted) const {
        XWindow window = XWindow::find(display, "ZUV skills");
        if (!(window.geometry() == noted)) {
            throw std::runtime_error("the window moved between the starts");
        }
        return window;
    }

    // A start of the program without the driver.
    std::unique_ptr<ChildProcess> start_without_driver() const {
        return std::make_unique<ChildProcess>(
            built_program("zuv-skills"), std::vector<std::string>{}, environment(), folders.root());
    }

    // Clicks the points until the fake site has had another GET request of `path`.
    bool hand_clicks_until_site_gets(const XWindow& window, const std::vector<HandPoint>& points,
                                     const std::string& path) const {
        const std::size_t before = hand_site_gets_of(site, path);
        return hand_clicks_until(window, points,
                                 [&] { return hand_site_gets_of(site, path) > before; });
    }

    // Waits until the program that used the folders has ended: the next start needs its lock.
    void program_released() const {
        ASSERT_TRUE(eventually([&] { return !lock_is_held(folders.data_dir() / "app.lock"); },
                               std::chrono::seconds(30)));
    }

    FakeSite site;
    ProgramFolders folders;
    ManagedDisplay display{{1920, 1080, 40}, folders.root()};
};

} // namespace zuv::testing
