// Steps of the real program's pages as a test drives them: a text as a script literal, a button
// found by its text, a click once the element is there, an element's text, and a picture taken
// once the page's animations have ended.
#pragma once

#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {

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

// Waits until the page's finite animations have ended and two frames were drawn since, so that a
// picture shows the page as it now is.
inline void settle(WebDriverSession& page) {
    page.execute_async(
        "const done = arguments[arguments.length - 1];"
        "const running = document.getAnimations().filter((a) => a.playState === 'running' && "
        "Number.isFinite(a.effect?.getComputedTiming().endTime));"
        "Promise.all(running.map((a) => a.finished.catch(() => null)))"
        "  .then(() => requestAnimationFrame(() => requestAnimationFrame(() => done(true))));");
}

// A picture of the page once its animations have ended.
inline void settled_picture(WebDriverSession& page, const std::string& name) {
    settle(page);
    picture(page, name);
}

} // namespace zuv::testing
