#pragma once
// When a driven start may note a hand-driven step: the element and the area it is judged by
// stand still on the page, and the screen shows what the page now draws there. A page comes in
// stages (a record, then its pictures, which push what lies below them down), and under load the
// X server's screen shows an earlier stage for a while after the page has moved on, so neither a
// box read once nor a screen that looks the same twice says on its own that the step is in place.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "screen_pixels.hpp"
#include "support/webdriver.hpp"
#include "support/x_window.hpp"

namespace zuv::testing {

// The element and the area of a step as the page lays them out, in the viewport's coordinates:
// the element's middle, whether the element itself is what lies there, and the area's bounds.
struct HandPlace {
    int x = 0;
    int y = 0;
    bool element_on_top = false;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const HandPlace&) const = default;
};

// Whether the page's samples, one per animation frame, show a place that stood still: the last
// three are alike (the same boxes and scroll offsets over two frames) and nothing was running an
// animation on the element, the area or their ancestors. Each sample is null when an element was
// gone, or {"place": [...], "scroll": [...], "moving": bool}.
inline bool hand_samples_settled(const nlohmann::json& samples) {
    if (!samples.is_array() || samples.size() < 3) {
        return false;
    }
    const nlohmann::json& last = samples.back();
    if (!last.is_object() || last.value("moving", true)) {
        return false;
    }
    for (std::size_t i = samples.size() - 3; i + 1 < samples.size(); ++i) {
        if (samples[i] != last) {
            return false;
        }
    }
    return true;
}

// The page script that samples `element` and `shown` in each animation frame until the last
// three samples agree with nothing moving (see hand_samples_settled) or `frames` frames went
// by, and hands back every sample it took.
inline std::string hand_settle_script(const std::string& element, const std::string& shown,
                                      int frames) {
    return "const done = arguments[arguments.length - 1];"
           "const target = (" +
           element + "), shown = (" + shown +
           ");"
           "const up = (e) => { const all = []; for (let n = e; n; n = n.parentElement) "
           "all.push(n); return all; };"
           "const chain = [...new Set([...up(target), ...up(shown)])];"
           "const sample = () => {"
           "  if (!target?.isConnected || !shown?.isConnected) return null;"
           "  const t = target.getBoundingClientRect(), s = shown.getBoundingClientRect();"
           "  const x = Math.round(t.x + t.width / 2), y = Math.round(t.y + t.height / 2);"
           "  const hit = document.elementFromPoint(x, y);"
           "  return {place: [x, y, hit !== null && target.contains(hit), Math.floor(s.left),"
           "    Math.floor(s.top), Math.ceil(s.right), Math.ceil(s.bottom)],"
           "    scroll: [scrollX, scrollY, ...chain.map((n) => [n.scrollLeft, n.scrollTop])],"
           "    moving: chain.some((n) => n.getAnimations().some((a) => a.playState === "
           "'running'))};"
           "};"
           "const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);"
           "const samples = [];"
           "const next = () => {"
           "  samples.push(sample());"
           "  const n = samples.length, last = samples[n - 1];"
           "  if (n >= 3 && last !== null && !last.moving && same(samples[n - 2], last) &&"
           "      same(samples[n - 3], last)) { done(samples); return; }"
           "  if (n >= " +
           std::to_string(frames) +
           ") { done(samples); return; }"
           "  requestAnimationFrame(next);"
           "};"
           "requestAnimationFrame(next);";
}

// The place of the last of settled samples.
inline HandPlace hand_place_of(const nlohmann::json& samples) {
    const nlohmann::json& place = samples.back().at("place");
    return {place.at(0).get<int>(), place.at(1).get<int>(), place.at(2).get<bool>(),
            place.at(3).get<int>(), place.at(4).get<int>(), place.at(5).get<int>(),
            place.at(6).get<int>()};
}

// The place of `element` and `shown` once the page has held it still (see
// hand_samples_settled), or nothing when it kept moving over the frames of one try.
inline std::optional<HandPlace>
settled_hand_place(WebDriverSession& page, const std::string& element, const std::string& shown) {
    const nlohmann::json samples = page.execute_async(hand_settle_script(element, shown, 120));
    if (!hand_samples_settled(samples)) {
        return std::nullopt;
    }
    return hand_place_of(samples);
}

// What the page draws in `area` of the screen, where the page's viewport fills `window`, by the
// driver's own picture of the viewport, which the engine paints afresh from the page as it now
// is; nothing when the picture cannot be had.
inline std::optional<ScreenPatch> page_drawn_patch(WebDriverSession& page, const XGeometry& window,
                                                   const XGeometry& area) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("zuv-hand-page-" + std::to_string(getpid()) + ".png");
    page.screenshot(file);
    g_autoptr(GdkPixbuf) picture = gdk_pixbuf_new_from_file(file.c_str(), nullptr);
    std::error_code error;
    std::filesystem::remove(file, error);
    if (picture == nullptr) {
        return std::nullopt;
    }
    const int width = gdk_pixbuf_get_width(picture);
    const int height = gdk_pixbuf_get_height(picture);
    const int left = area.x - window.x;
    const int top = area.y - window.y;
    if (left < 0 || top < 0 || left + area.width > width || top + area.height > height) {
        return std::nullopt;
    }
    return patch_of_picture(picture, left, top, area);
}

} // namespace zuv::testing
