// Steps of the real program's install screens as a test drives them: a button found by its
// text, a click once the element is there, an element's text, and a picture taken once the
// page's animations have ended. Also the selectors of the queue sheet, its jobs and the island.
#pragma once

#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {

inline constexpr const char* queue_sheet = "document.querySelector('dialog.iq-sheet[open]')";
inline constexpr const char* running_job =
    "document.querySelector('.iq-job[data-status=\"running\"]')";
inline constexpr const char* done_job = "document.querySelector('.iq-job[data-status=\"done\"]')";
inline constexpr const char* install_island = "document.querySelector('.ii-island')";

// A text as a script literal.
inline std::string js(const std::string& text) {
    return nlohmann::json(text).dump();
}

// The first button under `scope` whose trimmed text is `text`.
inline std::string button_with_text(const std::string& scope, const std::string& text) {
    return "[...document.querySelectorAll(" + js(scope + " button") +
           ")].find((b) => b.textContent.trim() === " + js(text) + ")";
}

inline void click(WebDriverSession& page, const std::string& element) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(page_says(page, element, 15s)) << element;
    page.execute(element + ".click();");
}

inline std::string text_of(WebDriverSession& page, const std::string& element) {
    const nlohmann::json value = page.execute("return " + element + "?.textContent ?? null;");
    return value.is_string() ? value.get<std::string>() : std::string("(none)");
}

// Waits for the page's finite animations to end and two frames to be drawn, then takes a picture.
inline void settled_picture(WebDriverSession& page, const std::string& name) {
    page.execute_async(
        "const done = arguments[arguments.length - 1];"
        "const running = document.getAnimations().filter((a) => a.playState === 'running' && "
        "Number.isFinite(a.effect?.getComputedTiming().endTime));"
        "Promise.all(running.map((a) => a.finished.catch(() => null)))"
        "  .then(() => requestAnimationFrame(() => requestAnimationFrame(() => done(true))));");
    picture(page, name);
}

// Records every state and title the island shows from now on into `window.__islandShown`, so
// that a state shown only for a while can be checked after it has gone.
inline void watch_island(WebDriverSession& page) {
    page.execute("window.__islandShown = [];"
                 "new MutationObserver(() => {"
                 "  const shown = document.querySelector('.ii-island');"
                 "  if (shown) window.__islandShown.push(shown.dataset.state + '|' + "
                 "    shown.querySelector('.ii-title')?.textContent);"
                 "}).observe(document.querySelector('.dk-chrome'), "
                 "  {subtree: true, childList: true, characterData: true, attributes: true});");
}

} // namespace zuv::testing
