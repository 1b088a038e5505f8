#pragma once
// Input by hand in a start of the real program without the driver. A view under the driver's
// control never shows a file chooser (the driver's session answers every one itself), so a
// test that needs GTK's chooser first goes the way there in a driven start, with the X server's
// pointer and keys as a hand would, and notes each input with what the screen showed where it
// went just before it. It then starts the program again without the driver and sends the same
// inputs, each only once the screen shows there what the driven start saw, twice in a row: no
// input goes out before the page is where the driven start had it.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "hand_settle.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "screen_picture.hpp"
#include "screen_pixels.hpp"
#include "support/child_process.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/file_text.hpp"
#include "support/managed_display.hpp"
#include "support/project_folders.hpp"
#include "support/webdriver.hpp"
#include "support/x_window.hpp"

namespace zuv::testing {

enum class HandInput { click, wheel, keys };

// One input of the way: a click or a turn of the wheel at a point of the main window, in its own
// coordinates, or keys (xdotool's names) to the window; and the area of the screen where it
// goes, as it showed just before the input in the driven start.
struct HandStep {
    std::string name;
    HandInput input = HandInput::click;
    int x = 0;
    int y = 0;
    int wheel_notches = 0; // down, or up when negative
    std::vector<std::string> keys;
    ScreenPatch before;
};

// A way noted in a driven start: its steps and where the main window stood.
struct NotedHandWay {
    std::vector<HandStep> steps;
    XGeometry geometry;
};

// The screen of a hand-driven test, with its bottom margin for a panel, and the point of that
// margin where the pointer rests between the inputs, over no window.
inline constexpr ManagedDisplay::Layout hand_screen{1920, 1080, 40};
inline constexpr int hand_rest_x = hand_screen.width - 1;
inline constexpr int hand_rest_y = hand_screen.height - 1;

// Two pictures of one area show the same when at most one pixel in two hundred differs by more
// than 40 in a channel: two starts draw the same page with its edges smoothed a little
// differently (by up to about 35), while a page that changed there differs in far more pixels.
inline bool hand_pictures_agree(const ScreenPatch& one, const ScreenPatch& other) {
    return share_differing(one, other, 40) <= 0.005;
}

// Sends the step's input; the pointer then goes back to its resting place, so that no hover
// mark or tooltip of the page stays behind, whichever start it is.
inline void send_hand_step(const ManagedDisplay& display, const XWindow& window,
                           const HandStep& step) {
    switch (step.input) {
    case HandInput::click:
        window.click(step.x, step.y);
        break;
    case HandInput::wheel:
        window.turn_wheel(step.x, step.y, step.wheel_notches);
        break;
    case HandInput::keys:
        window.press_keys(step.keys);
        return;
    }
    XWindow::move_pointer_to(display, hand_rest_x, hand_rest_y);
}

// Where a picture `kind` of a step that went wrong goes: beside the screenshots when they are
// wanted, else in the build folder's "hand-misses", so that a failed run leaves it behind.
inline std::filesystem::path hand_miss_file(const HandStep& step, const std::string& kind) {
    const char* wanted = std::getenv("ZUV_SCREENSHOT_DIR");
    const std::filesystem::path folder = wanted != nullptr && *wanted != '\0'
                                             ? std::filesystem::path(wanted)
                                             : build_folder() / "hand-misses";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string name = "hand-miss-" + step.name;
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '-';
    }
    return folder / (name + "-" + kind + ".png");
}

// Saves the two pictures of a step that never agreed: the noted one and the one seen.
inline void save_hand_miss(const HandStep& step, const ScreenPatch& seen) {
    save_patch(step.before, hand_miss_file(step, "noted"));
    save_patch(seen, hand_miss_file(step, "seen"));
}

// Saves what the screen showed over a step's area and what the page drew there, which never
// agreed in the driven start.
inline void save_hand_lag(const HandStep& step, const ScreenPatch& screen,
                          const ScreenPatch& drawn) {
    save_patch(screen, hand_miss_file(step, "screen"));
    save_patch(drawn, hand_miss_file(step, "page"));
}

// The box that scrolls the element of the script expression, as a script expression: its
// nearest ancestor that scrolls, else the page.
inline std::string hand_scroll_box(const std::string& element) {
    return "(() => { let box = (" + element +
           ").parentElement; while (box && !(box.scrollHeight > box.clientHeight && "
           "/(auto|scroll)/.test(getComputedStyle(box).overflowY))) box = box.parentElement; "
           "return box ?? document.scrollingElement; })()";
}

// Goes a way by hand in a driven start and notes it. Each step waits through the page for its
// element to stand still and for the screen there to stay still with what the page draws, notes
// what the screen shows, then sends the input with the X server's pointer or keys, so that the
// focus goes where a hand's input puts it. The way's last input, which opens a chooser, is only
// aimed: the driver would answer that chooser itself.
class HandWay {
public:
    HandWay(WebDriverSession& page, const ManagedDisplay& display)
        : page_(&page), display_(&display) {}

    // Finds the main window, whose viewport must be the window's, and rests the pointer.
    void start() {
        window_ = std::make_unique<XWindow>(XWindow::find(*display_, "ZUV skills"));
        geometry_ = window_->geometry();
        ASSERT_EQ(page_->execute("return [innerWidth, innerHeight];"),
                  (nlohmann::json{geometry_.width, geometry_.height}));
        ASSERT_FALSE(hand_rest_x >= geometry_.x && hand_rest_x < geometry_.x + geometry_.width &&
                     hand_rest_y >= geometry_.y && hand_rest_y < geometry_.y + geometry_.height)
            << "the pointer's resting place lies on the window";
        XWindow::move_pointer_to(*display_, hand_rest_x, hand_rest_y);
    }

    // A click at the middle of the element of the script expression, once the screen shows
    // `shown` (the element itself when empty) still.
    void click(const std::string& name, const std::string& element, const std::string& shown = {}) {
        ASSERT_NO_FATAL_FAILURE(note(hand_step(name, HandInput::click), element, shown));
        ASSERT_NO_FATAL_FAILURE(send_last());
    }
    void aim_click(const std::string& name, const std::string& element,
                   const std::string& shown = {}) {
        ASSERT_NO_FATAL_FAILURE(note(hand_step(name, HandInput::click), element, shown));
    }

    // Keys to the element that has the focus, once the screen shows it (or `shown`) still.
    void keys(const std::string& name, const std::vector<std::string>& keys,
              const std::string& shown = {}) {
        ASSERT_NO_FATAL_FAILURE(aim_keys(name, keys, shown));
        ASSERT_NO_FATAL_FAILURE(send_last());
    }
    void aim_keys(const std::string& name, const std::vector<std::string>& keys,
                  const std::string& shown = {}) {
        ASSERT_NO_FATAL_FAILURE(
            note(hand_step(name, HandInput::keys, keys), "document.activeElement", shown));
    }

    // Turns the wheel over the box that scrolls the element until the box's end shows, once the
    // screen shows `shown` still; more notches than the box needs, so that the element's place
    // afterwards does not hang on how far one notch goes.
    void wheel_to_end(const std::string& name, const std::string& element,
                      const std::string& shown) {
        const std::string box = hand_scroll_box(element);
        ASSERT_TRUE(page_says(*page_, element, std::chrono::seconds(20)))
            << page_->execute("return document.body.innerText;");
        const nlohmann::json scroll = page_->execute(
            "const box = " + box +
            "; const r = box.getBoundingClientRect();"
            "const top = Math.max(r.top, 0), bottom = Math.min(r.bottom, innerHeight);"
            "return [Math.round(r.left + r.width / 2), Math.round((top + bottom) / 2),"
            " box.scrollHeight - box.clientHeight - box.scrollTop];");
        ASSERT_TRUE(scroll.is_array()) << scroll.dump();
        HandStep step = hand_step(name, HandInput::wheel);
        step.wheel_notches = scroll.at(2).get<int>() / 20 + 10;
        ASSERT_NO_FATAL_FAILURE(
            note(std::move(step), element, shown,
                 std::make_pair(scroll.at(0).get<int>(), scroll.at(1).get<int>())));
        ASSERT_NO_FATAL_FAILURE(send_last());
        ASSERT_TRUE(page_says(*page_,
                              "(() => { const box = " + box +
                                  "; return box.scrollTop >= box.scrollHeight - "
                                  "box.clientHeight - 1; })()",
                              std::chrono::seconds(20)))
            << name;
    }

    NotedHandWay noted() const { return {steps_, geometry_}; }

private:
    static HandStep hand_step(const std::string& name, HandInput input,
                              const std::vector<std::string>& keys = {}) {
        HandStep step;
        step.name = name;
        step.input = input;
        step.keys = keys;
        return step;
    }

    // Notes the step once the element is there, the pictures in the window have loaded and the
    // step's place has settled: the element and `shown` stand still on the page (see
    // settled_hand_place), the screen stays still over `shown` and shows there what the page
    // draws, and the page still holds them where they stood before the screen was looked at. It
    // notes the area of `shown`, the element's middle for a click (or `point` when given) and
    // the picture there. The picture must differ from what the area showed before the way's
    // previous input, so that seeing it says that input took.
    void note(HandStep step, const std::string& element, const std::string& shown,
              std::optional<std::pair<int, int>> point = std::nullopt) {
        using clock = std::chrono::steady_clock;
        ASSERT_TRUE(window_) << "start() the way first";
        const std::string seen = shown.empty() ? element : shown;
        ASSERT_TRUE(page_says(
            *page_,
            "(" + element + ") && (" + seen +
                ") && [...document.images].every((i) => { const r = i.getBoundingClientRect(); "
                "return i.complete || r.bottom <= 0 || r.top >= innerHeight || "
                "r.right <= 0 || r.left >= innerWidth; })",
            std::chrono::seconds(20)))
            << step.name << ": " << page_->execute("return document.body.innerText;");
        settle(*page_);
        const auto deadline = clock::now() + std::chrono::seconds(30);
        for (int looks = 0;;) {
            std::optional<HandPlace> place;
            ASSERT_TRUE(eventually(
                [&] {
                    place = settled_hand_place(*page_, element, seen);
                    return place.has_value();
                },
                std::chrono::seconds(20)))
                << step.name << ": the element or the area around it keeps moving";
            if (point) {
                step.x = point->first;
                step.y = point->second;
            } else {
                step.x = place->x;
                step.y = place->y;
                ASSERT_TRUE(place->element_on_top)
                    << step.name << ": another element lies over its middle";
            }
            const int left = std::max(place->left - 4, 0);
            const int top = std::max(place->top - 4, 0);
            const int right = std::min(place->right + 4, geometry_.width);
            const int bottom = std::min(place->bottom + 4, geometry_.height);
            ASSERT_TRUE(left < right && top < bottom) << step.name << ": not in the window";
            const XGeometry area{geometry_.x + left, geometry_.y + top, right - left, bottom - top};
            ScreenPatch still_picture;
            ASSERT_NO_FATAL_FAILURE(wait_for_still_screen(step, area, still_picture));
            // The screen can show an earlier stage of the page, still, and the page can move on
            // once its place was read: the step is noted only when neither happened.
            const bool in_place = settled_hand_place(*page_, element, seen) == place;
            const std::optional<ScreenPatch> drawn = page_drawn_patch(*page_, geometry_, area);
            const bool caught_up = drawn && hand_pictures_agree(*drawn, still_picture);
            if (in_place && caught_up) {
                step.before = std::move(still_picture);
                steps_.push_back(std::move(step));
                return;
            }
            if (looks == 0) {
                std::cout << step.name
                          << (in_place ? ": the screen lagged behind the page, looking again\n"
                                       : ": the page moved on, looking again\n");
            }
            ++looks;
            if (clock::now() >= deadline) {
                if (drawn) {
                    save_hand_lag(step, still_picture, *drawn);
                }
                FAIL() << step.name
                       << (in_place ? ": the screen never showed what the page draws there"
                                    : ": the page kept moving the element or its area")
                       << " (" << looks << " looks)";
            }
        }
    }

    // Waits until the screen over `area` has caught up with the page: two looks agree and,
    // after an input, differ from what the area showed before it (the page can have changed
    // before the screen is drawn anew, which a loaded machine does late).
    void wait_for_still_screen(const HandStep& step, const XGeometry& area, ScreenPatch& still) {
        std::optional<ScreenPatch> earlier;
        if (window_before_last_input_) {
            earlier = patch_part(*window_before_last_input_, area);
        }
        ScreenPatch last = screen_patch(*display_, area);
        bool as_before = false;
        const bool steady = eventually(
            [&] {
                ScreenPatch now = screen_patch(*display_, area);
                const bool same = hand_pictures_agree(now, last);
                last = std::move(now);
                as_before = earlier && hand_pictures_agree(*earlier, last);
                return same && !as_before;
            },
            std::chrono::seconds(10));
        if (!steady && as_before) {
            save_hand_miss(step, *earlier);
            FAIL() << step.name << " looks as it did before the input before it: "
                   << page_->execute("return document.body.innerText.slice(0, 400);");
        }
        ASSERT_TRUE(steady) << step.name << ": the screen there keeps changing";
        still = std::move(last);
    }

    void send_last() {
        window_before_last_input_ = screen_patch(*display_, geometry_);
        send_hand_step(*display_, *window_, steps_.back());
    }

    WebDriverSession* page_;
    const ManagedDisplay* display_;
    std::unique_ptr<XWindow> window_;
    XGeometry geometry_;
    std::vector<HandStep> steps_;
    std::optional<ScreenPatch> window_before_last_input_;
};

// Sends the noted steps to the main window of a start without the driver, each once the screen
// shows where it goes what the driven start saw there, twice in a row, then waits until
// `arrived` holds. An input after which the way does not go on for a while goes out again when
// the screen where it went still shows what it showed before it (the input was lost), and so
// does a turn of the wheel, which only goes further down. Everything within `limit`.
inline ::testing::AssertionResult
replay_hand_way(const ManagedDisplay& display, const XWindow& window,
                const std::vector<HandStep>& steps, const std::function<bool()>& arrived,
                std::chrono::seconds limit = std::chrono::seconds(90)) {
    using clock = std::chrono::steady_clock;
    constexpr auto resend_after = std::chrono::seconds(10);
    XWindow::move_pointer_to(display, hand_rest_x, hand_rest_y);
    std::size_t next = 0;
    bool shown_once = false;
    auto sent_at = clock::now();
    int resent = 0;
    std::optional<ScreenPatch> seen;
    std::ostringstream sent;
    const auto started = clock::now();
    const bool done = eventually(
        [&] {
            if (next == steps.size()) {
                if (arrived()) {
                    return true;
                }
            } else {
                seen = screen_patch(display, steps[next].before.area);
                const bool shows = hand_pictures_agree(*seen, steps[next].before);
                if (shows && shown_once) {
                    send_hand_step(display, window, steps[next]);
                    sent_at = clock::now();
                    sent << " " << steps[next].name << "@"
                         << std::chrono::duration_cast<std::chrono::milliseconds>(sent_at - started)
                                .count()
                         << "ms";
                    ++next;
                    shown_once = false;
                    return false;
                }
                shown_once = shows;
                if (shows) {
                    return false;
                }
            }
            if (next > 0 && clock::now() - sent_at > resend_after) {
                const HandStep& last = steps[next - 1];
                if (last.input == HandInput::wheel ||
                    hand_pictures_agree(screen_patch(display, last.before.area), last.before)) {
                    send_hand_step(display, window, last);
                    sent_at = clock::now();
                    sent << " again:" << last.name;
                    ++resent;
                }
            }
            return false;
        },
        limit);
    if (done) {
        std::cout << "by hand:" << sent.str() << "\n";
        return ::testing::AssertionSuccess();
    }
    if (next == steps.size()) {
        return ::testing::AssertionFailure()
               << "after the last input the way never arrived; sent:" << sent.str();
    }
    const HandStep& waiting = steps[next];
    const double differing = seen ? share_differing(*seen, waiting.before, 40) : 1.0;
    const XGeometry box = seen ? differing_box(*seen, waiting.before, 40) : waiting.before.area;
    if (seen) {
        save_hand_miss(waiting, *seen);
    }
    return ::testing::AssertionFailure()
           << "step " << next + 1 << " of " << steps.size() << " (" << waiting.name
           << ") never showed as noted: " << differing * 100 << "% of the "
           << waiting.before.area.width << "x" << waiting.before.area.height
           << " pixels differ, within " << box.width << "x" << box.height << " at " << box.x << ","
           << box.y << "; sent:" << sent.str() << "; sent again " << resent << " times";
}

// Picks `path` in GTK's file chooser in front of the window: out of the recent files, where
// the chooser starts, the path typed into its location, then Return once the chooser has
// stayed still over two looks (its completion of the typed name has settled). The chooser takes
// a Return that its completion popup ate only at a second one, which goes out while the chooser
// still shows, still, long after the first. The picture `picture_name` of the window with the
// chooser and the typed path goes to ZUV_SCREENSHOT_DIR when it is set.
inline ::testing::AssertionResult hand_choose_in_chooser(const ManagedDisplay& display,
                                                         const XWindow& window,
                                                         const std::string& path,
                                                         const std::string& picture_name) {
    const XWindow chooser = window.dialog();
    chooser.press_keys({"alt+Home"});
    chooser.press_keys({"ctrl+l"});
    chooser.type_text(path);
    const auto chooser_still = [&] {
        const XGeometry area = chooser.geometry();
        ScreenPatch last = screen_patch(display, area);
        return eventually(
            [&] {
                ScreenPatch now = screen_patch(display, area);
                const bool same = hand_pictures_agree(now, last);
                last = std::move(now);
                return same;
            },
            std::chrono::seconds(10));
    };
    if (!chooser_still()) {
        return ::testing::AssertionFailure() << "the chooser kept changing after the typed path";
    }
    screen_picture(display, window.geometry(), picture_name);
    const bool closed = eventually(
        [&] {
            try {
                if (!chooser_still()) {
                    return false;
                }
                chooser.press_keys({"Return"});
            } catch (const std::runtime_error&) {
                return !chooser.visible(); // it closed between the look and the key
            }
            return eventually([&] { return !chooser.visible(); }, std::chrono::seconds(10));
        },
        std::chrono::seconds(40));
    if (!closed) {
        return ::testing::AssertionFailure() << "the chooser stayed open after Return";
    }
    return ::testing::AssertionSuccess();
}

// Whether the page's web storage on disk holds `text`, as UTF-8 or as the UTF-16 the engine
// keeps it in: what a start without the driver waits on to know that the page kept an edit.
inline bool hand_storage_holds(const ProgramFolders& folders, const std::string& text) {
    std::string wide;
    for (const char c : text) {
        wide.push_back(c);
        wide.push_back('\0');
    }
    const std::filesystem::path storage = folders.data_dir() / "webview";
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(storage, error);
         !error && entry != std::filesystem::recursive_directory_iterator();
         entry.increment(error)) {
        if (!entry->is_regular_file(error)) {
            continue;
        }
        const std::string bytes = read_file(entry->path());
        if (bytes.find(text) != std::string::npos || bytes.find(wide) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The fake site and the program's folders on a display of the test's own with a window
// manager, which places the main window alike in every start.
class HandDrivenProgram : public ::testing::Test {
protected:
    HandDrivenProgram() {
        // A blinking caret would keep the screen where it stands from looking the same twice.
        std::ofstream(folders.gtk_settings(), std::ios::app) << "gtk-cursor-blink=false\n";
    }

    std::map<std::string, std::string> environment() const {
        std::map<std::string, std::string> all = site_environment(folders, site.origin());
        all.merge(display.environment());
        return all;
    }

    // A start of the program without the driver and its main window.
    struct HandStart {
        std::unique_ptr<ChildProcess> program;
        std::unique_ptr<XWindow> window;
    };

    // Once the driven start has let go of the folders, starts the program without the driver,
    // goes the noted way by hand up to GTK's chooser and picks `path` in it. The window must
    // stand where it stood in the driven start, or the noted inputs would miss.
    void choose_by_hand(const NotedHandWay& way, const std::string& path,
                        const std::string& picture_name, HandStart& start) const {
        ASSERT_NO_FATAL_FAILURE(program_released());
        start.program = std::make_unique<ChildProcess>(
            built_program("zuv-skills"), std::vector<std::string>{}, environment(), folders.root());
        start.window = std::make_unique<XWindow>(XWindow::find(display, "ZUV skills"));
        ASSERT_EQ(nlohmann::json(start.window->geometry()), nlohmann::json(way.geometry))
            << "the window moved between the starts";
        const XWindow& window = *start.window;
        ASSERT_TRUE(replay_hand_way(display, window, way.steps, [&] {
            return window.has_dialog();
        })) << start.program->standard_error();
        ASSERT_TRUE(hand_choose_in_chooser(display, window, path, picture_name))
            << start.program->standard_error();
    }

    // Reloads the page with the companion off, as a user turns it off in Settings (web storage
    // "zuv.buddy" empty), once that is on disk, where the start without the driver reads it. The
    // companion wanders along the window's bottom edge at a pace and from a seed of its own, so
    // two starts never show it alike there, and a step noted over that edge would never match.
    void refresh_without_companion(WebDriverSession& page) const {
        page.execute("localStorage.setItem('zuv.buddy', '');");
        ASSERT_TRUE(eventually([&] { return hand_storage_holds(folders, "zuv.buddy"); },
                               std::chrono::seconds(30)));
        page.refresh();
        ASSERT_TRUE(page_says(page,
                              std::string(main_frame_shown) +
                                  " && document.querySelector('.pt-root[data-off]')",
                              std::chrono::seconds(20)))
            << page.execute("return document.body.innerText;");
    }

    // Closes a start without the driver as a user would, through the window manager, and
    // waits until it has ended and let go of the folders.
    void close_hand_start(const HandStart& start) const {
        start.window->ask_manager_to_close();
        ASSERT_TRUE(start.program->wait_for_exit(std::chrono::seconds(30)).has_value())
            << start.program->standard_error();
        ASSERT_NO_FATAL_FAILURE(program_released());
    }

    // Waits until the program that used the folders has ended: the next start needs its lock.
    void program_released() const {
        ASSERT_TRUE(eventually([&] { return !lock_is_held(folders.data_dir() / "app.lock"); },
                               std::chrono::seconds(30)));
    }

    FakeSite site;
    ProgramFolders folders;
    ManagedDisplay display{hand_screen, folders.root()};
};

} // namespace zuv::testing
