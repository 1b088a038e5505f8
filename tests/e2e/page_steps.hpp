// Steps of a real-program test on the page: a text as a script literal, the button of a scope
// by its text or a button by its label, clicking an element once it is there (a button once it
// is enabled), typing into a field, an element's text, a picture once the page's finite
// animations have ended, Settings at a section, the theme switch of the frame, pictures in both
// themes, the open tool dialog and the window's bounds.
#pragma once

#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {

inline std::string js(const std::string& text) {
    return nlohmann::json(text).dump();
}

// Calls `command` through the page's bridge and reports how it settled: {ok: true, value} or
// {ok: false, error}.
inline nlohmann::json invoke_in_page(WebDriverSession& page, const std::string& command,
                                     const nlohmann::json& args = nlohmann::json::object()) {
    return page.execute_async("const done = arguments[arguments.length - 1];"
                              "window.__ZUV_SHELL__.invoke(" +
                              js(command) + ", " + args.dump() +
                              ").then(v => done({ok: true, value: v === undefined ? null : v}),"
                              " e => done({ok: false, error: e}));");
}

// The first button under `scope` (a selector; empty for the whole page) whose trimmed text is
// `text`, as a script expression.
inline std::string button_with_text(const std::string& scope, const std::string& text) {
    return "[...document.querySelectorAll(" + js(scope + " button") +
           ")].find((b) => b.textContent.trim() === " + js(text) + ")";
}

// The first button whose accessible label is `label`, as a script expression.
inline std::string button_named(const std::string& label) {
    return "[...document.querySelectorAll('button')].find((b) => b.getAttribute('aria-label') "
           "=== " +
           js(label) + ")";
}

// Clicks the element of the script expression once it is there.
inline void click(WebDriverSession& page, const std::string& element) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(page_says(page, element, 15s)) << element;
    page.execute(element + ".click();");
}

// Clicks the button of the script expression once it is there and enabled.
inline void click_enabled(WebDriverSession& page, const std::string& button) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(page_says(page, "(" + button + ")?.disabled === false", 15s)) << button;
    page.execute("(" + button + ").click();");
}

// Sets the value of the text field or text area of the script expression as typing would, so
// that the page's own handlers hear it.
inline void type_into_field(WebDriverSession& page, const std::string& field,
                            const std::string& text) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(page_says(page, field, 15s)) << field;
    page.execute("const field = " + field +
                 ";"
                 "const proto = field instanceof HTMLTextAreaElement ? "
                 "HTMLTextAreaElement.prototype : HTMLInputElement.prototype;"
                 "Object.getOwnPropertyDescriptor(proto, 'value').set.call(field, " +
                 js(text) + "); field.dispatchEvent(new Event('input', {bubbles: true}));");
}

// The text of the element of the script expression, or "(none)" without one.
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

// A picture once the page has settled; without pictures wanted, nothing (not even the wait).
inline void settled_picture(WebDriverSession& page, const std::string& name) {
    if (!pictures_wanted()) {
        return;
    }
    settle(page);
    picture(page, name);
}

// Settings from the account menu; it has arrived once its heading holds the focus.
inline void open_settings(WebDriverSession& page) {
    using namespace std::chrono_literals;
    page.execute("[...document.querySelectorAll('.dk-account-trigger')].find((b) => "
                 "b.getAttribute('aria-label').startsWith('Account menu'))?.click();");
    ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=\"menuitem\"]')]"
                                        ".find((i) => i.textContent.trim() === 'Settings')"));
    ASSERT_TRUE(page_says(page, "document.activeElement?.id === 'settings-title'", 15s))
        << page.execute("return document.activeElement?.outerHTML;");
}

// Settings, then its `section` view from the tray.
inline void open_settings_at(WebDriverSession& page, const std::string& section) {
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(open_settings(page));
    const std::string tray =
        "document.querySelector('.dk-tray-item[data-section=" + js(section) + "]')";
    ASSERT_NO_FATAL_FAILURE(click(page, tray));
    ASSERT_TRUE(page_says(page, tray + ".getAttribute('aria-current') === 'true'", 5s));
}

// The frame's theme switch, and the condition that the page shows the dark theme.
inline constexpr const char* theme_toggle =
    "document.querySelector('.dk-chrome [data-utility=\"theme\"]')";
inline constexpr const char* dark_page =
    "document.documentElement.getAttribute('data-theme') === 'dark'";

// Switches the theme with the frame's switch and waits until the page shows the dark theme (or,
// with `dark` false, any other).
inline void switch_theme(WebDriverSession& page, bool dark) {
    const std::string wanted = dark ? dark_page : std::string("!(") + dark_page + ")";
    page.execute(std::string(theme_toggle) + ".click();");
    ASSERT_TRUE(page_says(page, wanted));
}

// Pictures `name`-light and `name`-dark of the page as it is now, from the light theme: the
// frame's switch goes to dark and back. Without pictures wanted, nothing.
inline void settled_pictures_in_both_themes(WebDriverSession& page, const std::string& name) {
    if (!pictures_wanted()) {
        return;
    }
    settled_picture(page, name + "-light");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
    settled_picture(page, name + "-dark");
    ASSERT_NO_FATAL_FAILURE(switch_theme(page, false));
}

// The open dialog of a tool page, or null.
inline constexpr const char* tool_dialog = "document.querySelector('dialog.dt-dialog[open]')";

// The window's place and size as the driver sees them: [x, y, width, height].
inline nlohmann::json window_bounds(WebDriverSession& page) {
    const auto rect = page.window_rect();
    return {rect.at("x"), rect.at("y"), rect.at("width"), rect.at("height")};
}

} // namespace zuv::testing
