// The companion of the real program, signed in against the fake site: the figure the page drew
// on its canvas is on the screen standing on the bottom edge (sampled pixels of the driver's
// picture against the canvas's own pixels), it hides while the quick search is open and rises
// back from below the edge when it closes, in the light and the dark theme. Also what the
// companion asks of the engine: canvas pixels, pointer capture, size observers and pixel-ratio
// media queries. Pictures go to ZUV_SCREENSHOT_DIR when it is set.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <ranges>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr const char* escape_key = "\uE00C";
constexpr const char* figure_hidden = "document.querySelector('.pt-pet')?.hidden === true";
constexpr const char* figure_shown = "document.querySelector('.pt-pet')?.hidden === false";

// Browse's floor is covered with tiles (controls), where the figure by design sinks until only
// its eyes show; below the end of the page the floor is free. The page grows as its lists load.
constexpr const char* to_the_end = "const s = document.querySelector('.dk-scroll');"
                                   "s.scrollTo({top: s.scrollHeight, behavior: 'instant'});";

// Keeps in window.__figureLog every drawing of the figure that a frame can show: each animation
// frame reads the figure's canvas back with getImageData and adds the reading when it differs
// from the last one. A reading has the centres of opaque pixels inside patches of one colour (in
// viewport pixels, with their colour), the canvas's left edge, the bottom of the lowest opaque
// row, the floor line, whether the figure stands (shown, not sunk below the edge, and drawn in a
// state whose every frame keeps a foot on the floor line) and a signature of the drawing and its
// place. A run is no such state: its stride lifts both feet on every other step, and so do the
// hops of a jump, a cheer, a trick, a happy figure and one waking up.
constexpr const char* record_figure = R"(
if (window.__figureLog) return;
const footOnTheFloor = new Set(['idle', 'walk', 'skid', 'turn', 'stand', 'land', 'sit', 'lie',
  'sleep', 'dizzy', 'recover', 'sad', 'wave']);
const readFigure = () => {
  const pet = document.querySelector('.pt-pet');
  const canvas = pet?.querySelector('canvas');
  if (!canvas) return {signature: 'none', standing: false};
  const standing = !pet.hidden && pet.dataset.sink === '0' && footOnTheFloor.has(pet.dataset.state);
  const box = canvas.getBoundingClientRect();
  const sx = box.width / canvas.width, sy = box.height / canvas.height;
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const at = (x, y) => (y * canvas.width + x) * 4;
  const same = (a, b) => data[a] === data[b] && data[a + 1] === data[b + 1] &&
    data[a + 2] === data[b + 2] && data[a + 3] === data[b + 3];
  let hash = 0;
  for (let i = 0; i < data.length; i += 4) hash = (hash * 31 + data[i] + data[i + 3] * 7) >>> 0;
  const signature = `${standing}|${pet.hidden}|${pet.style.transform}|${box.left},${box.top}|` +
    `${canvas.width}x${canvas.height}|${hash}`;
  const last = window.__figureLog?.at(-1);
  if (last?.signature === signature) return last;
  let lowest = -1;
  const samples = [];
  for (let y = 0; y < canvas.height; y += 1) {
    for (let x = 0; x < canvas.width; x += 1) {
      const i = at(x, y);
      if (data[i + 3] !== 255) continue;
      lowest = y;
      if (x % 2 || y % 2 || x === 0 || y === 0 || x + 1 >= canvas.width || y + 1 >= canvas.height) continue;
      if (![at(x - 1, y), at(x + 1, y), at(x, y - 1), at(x, y + 1)].every((n) => same(i, n))) continue;
      samples.push([box.left + (x + 0.5) * sx, box.top + (y + 0.5) * sy, data[i], data[i + 1], data[i + 2]]);
    }
  }
  return {
    samples,
    left: box.left,
    bottom: lowest < 0 ? null : box.top + (lowest + 1) * sy,
    floor: innerHeight - 4,
    width: innerWidth,
    standing,
    signature,
  };
};
window.__figureLog = [readFigure()];
const everyFrame = () => {
  const reading = readFigure();
  if (reading !== window.__figureLog.at(-1)) window.__figureLog.push(reading);
  requestAnimationFrame(everyFrame);
};
requestAnimationFrame(everyFrame);
)";

// Forgets the drawings before the current one and lets two frames be drawn, so that the driver's
// picture, which is of the last frame drawn, is of no older one.
constexpr const char* from_now_on =
    "const done = arguments[arguments.length - 1];"
    "window.__figureLog = window.__figureLog.slice(-1);"
    "requestAnimationFrame(() => requestAnimationFrame(() => done(true)));";

// Whether the figure stands in the drawing of the last frame.
constexpr const char* figure_stands_now = "return window.__figureLog.at(-1)?.standing === true;";

// The drawings since, once a frame after the picture has been read.
constexpr const char* drawings_since = "const done = arguments[arguments.length - 1];"
                                       "requestAnimationFrame(() => done(window.__figureLog));";

struct Picture {
    int width = 0;
    int height = 0;
    int rowstride = 0;
    int channels = 0;
    std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)> pixbuf{nullptr, g_object_unref};

    const guchar* pixel(int x, int y) const {
        return gdk_pixbuf_read_pixels(pixbuf.get()) + static_cast<std::ptrdiff_t>(y) * rowstride +
               static_cast<std::ptrdiff_t>(x) * channels;
    }
};

Picture load_picture(const std::filesystem::path& file) {
    Picture picture;
    GError* error = nullptr;
    picture.pixbuf.reset(gdk_pixbuf_new_from_file(file.c_str(), &error));
    if (picture.pixbuf == nullptr) {
        ADD_FAILURE() << "cannot read " << file << ": " << (error ? error->message : "?");
        g_clear_error(&error);
        return picture;
    }
    picture.width = gdk_pixbuf_get_width(picture.pixbuf.get());
    picture.height = gdk_pixbuf_get_height(picture.pixbuf.get());
    picture.rowstride = gdk_pixbuf_get_rowstride(picture.pixbuf.get());
    picture.channels = gdk_pixbuf_get_n_channels(picture.pixbuf.get());
    return picture;
}

// How many of the figure's sampled pixels the picture shows in their canvas colour, with the
// drawing moved `shift` viewport pixels to the right.
struct Match {
    std::size_t shown = 0;
    std::size_t sampled = 0;
    bool better_than(const Match& other) const {
        return shown * other.sampled > other.shown * sampled;
    }
};

Match pixels_shown(const json& figure, const Picture& picture, double shift = 0) {
    Match match;
    if (picture.pixbuf == nullptr) {
        return match;
    }
    const double scale = picture.width / figure.at("width").get<double>();
    for (const json& sample : figure.at("samples")) {
        const int x = static_cast<int>((sample.at(0).get<double>() + shift) * scale);
        const int y = static_cast<int>(sample.at(1).get<double>() * scale);
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
            continue;
        }
        match.sampled += 1;
        const guchar* shown = picture.pixel(x, y);
        bool close = true;
        for (int channel = 0; channel < 3; ++channel) {
            close = close && std::abs(static_cast<int>(shown[channel]) -
                                      sample.at(2 + channel).get<int>()) <= 24;
        }
        match.shown += close ? 1 : 0;
    }
    return match;
}

// The driver's picture of a fresh frame: two frames are drawn first, so that it is of no older
// one.
Picture fresh_picture(WebDriverSession& page, const std::filesystem::path& file) {
    page.execute_async("const done = arguments[arguments.length - 1];"
                       "requestAnimationFrame(() => requestAnimationFrame(() => done(true)));");
    page.screenshot(file);
    return load_picture(file);
}

// A picture with the figure standing in it, and the drawing it shows and where. The figure walks
// and blinks while the picture is taken, so the picture may show any drawing from the one current
// when it was asked for to the one of the first frame after it came, at any place between those
// they were drawn at (a frame may come between two readings). The figure stands in all of them
// (else the picture is taken again), so it is shown at the height it was drawn at; the drawing
// and place the picture shows best are the moment's.
struct Moment {
    json figure;
    double shift = 0;
    Match match;
};

Moment figure_on_screen(WebDriverSession& page, const std::filesystem::path& file) {
    page.execute(record_figure);
    json drawings;
    Picture picture;
    const bool caught = eventually(
        [&] {
            page.execute(to_the_end);
            // A picture is of use only while the figure stands; the drawing of the last frame
            // says whether it does now, at a fraction of a picture's cost.
            if (page.execute(figure_stands_now) != true) {
                return false;
            }
            page.execute_async(from_now_on);
            page.screenshot(file);
            drawings = page.execute_async(drawings_since);
            if (!std::ranges::all_of(drawings,
                                     [](const json& d) { return d.at("standing") == true; })) {
                return false;
            }
            picture = load_picture(file);
            return true;
        },
        90s);
    Moment moment;
    EXPECT_TRUE(caught) << drawings.dump().substr(0, 2000)
                        << page.execute("return document.querySelector('.pt-root')?.outerHTML;");
    if (!caught || picture.pixbuf == nullptr) {
        return moment;
    }
    const auto [leftmost, rightmost] = std::ranges::minmax(
        drawings | std::views::transform([](const json& d) { return d.at("left").get<double>(); }));
    // One screen pixel at a time.
    const double step = drawings.at(0).at("width").get<double>() / picture.width;
    for (const json& drawing : drawings) {
        for (double left = leftmost; left <= rightmost + step / 2; left += step) {
            const double shift = left - drawing.at("left").get<double>();
            const Match match = pixels_shown(drawing, picture, shift);
            if (moment.figure.is_null() || match.better_than(moment.match)) {
                moment = {drawing, shift, match};
            }
        }
    }
    return moment;
}

// The figure stands on the floor line just above the bottom edge, and the picture shows it;
// `seen` receives the moment of that picture.
void expect_standing_on_the_edge(WebDriverSession& page, const std::filesystem::path& file,
                                 Moment& seen) {
    seen = figure_on_screen(page, file);
    const Moment& moment = seen;
    ASSERT_FALSE(moment.figure.is_null());
    const json& figure = moment.figure;
    ASSERT_GE(figure.at("samples").size(), 20U) << figure.dump();
    ASSERT_FALSE(figure.at("bottom").is_null());
    EXPECT_NEAR(figure.at("bottom").get<double>(), figure.at("floor").get<double>(), 1.0)
        << figure.dump();
    const Match& match = moment.match;
    EXPECT_GE(match.shown * 10, match.sampled * 9)
        << match.shown << " of " << match.sampled << " figure pixels are on the screen";
}

// Ctrl+K opens the quick search, which hides the figure: none of the places it was drawn at in
// the moment `before`, a picture of it standing, shows its colours. Escape closes it, and the
// figure rises back from below the edge.
void expect_hidden_by_quick_search(WebDriverSession& page, const std::filesystem::path& folder,
                                   const std::string& theme, const Moment& before) {
    ASSERT_FALSE(before.figure.is_null());

    page.press_keys({std::string(WebDriverSession::control_key), "k"});
    ASSERT_TRUE(page_says(page, quick_search_dialog, 60s));
    ASSERT_TRUE(page_says(page, figure_hidden, 60s))
        << page.execute("return document.querySelector('.pt-root')?.outerHTML;");
    picture(page, "program-companion-hidden-" + theme);
    const Match match = pixels_shown(
        before.figure, fresh_picture(page, folder / ("search-" + theme + ".png")), before.shift);
    EXPECT_LT(match.shown * 2, match.sampled)
        << match.shown << " of " << match.sampled << " figure pixels still show";

    // Every depth the figure is drawn at from now on: the first is below the edge.
    page.execute(
        "window.__sinks = [];"
        "const pet = document.querySelector('.pt-pet');"
        "new MutationObserver((records) => {"
        "  for (const r of records) if (!pet.hidden) window.__sinks.push(pet.dataset.sink);"
        "}).observe(pet, {attributes: true, attributeFilter: ['data-sink']});");
    page.press_keys({escape_key});
    ASSERT_TRUE(page_says(page, std::string("!(") + quick_search_dialog + ")", 60s));
    ASSERT_TRUE(page_says(page, figure_shown, 60s));
    ASSERT_TRUE(page_says(page, "window.__sinks.includes('0')", 60s))
        << page.execute("return window.__sinks;");
    const json sinks = page.execute("return window.__sinks;");
    EXPECT_GT(std::stoi(sinks.at(0).get<std::string>()), 0) << sinks.dump();
}

TEST(Companion, StandsOnTheBottomEdgeAndHidesBehindTheQuickSearchInBothThemes) {
    FakeSite site;
    ProgramFolders folders{Motion::full};
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    ASSERT_TRUE(page_says(page, "document.querySelector('.pt-root .pt-pet')", 15s))
        << page.execute("return document.body.innerHTML;");
    const std::filesystem::path shots = folders.root() / "shots";

    ASSERT_TRUE(page_says(page, std::string("!(") + dark_page + ")", 0ms));
    Moment light;
    ASSERT_NO_FATAL_FAILURE(expect_standing_on_the_edge(page, shots / "light.png", light));
    picture(page, "program-companion-light");
    ASSERT_NO_FATAL_FAILURE(expect_hidden_by_quick_search(page, shots, "light", light));
    Moment light_again;
    ASSERT_NO_FATAL_FAILURE(
        expect_standing_on_the_edge(page, shots / "light-again.png", light_again));

    ASSERT_TRUE(page_says(page, std::string(theme_toggle) + "?.disabled === false"));
    page.execute(std::string(theme_toggle) + ".click();");
    ASSERT_TRUE(page_says(page, dark_page));
    Moment dark;
    ASSERT_NO_FATAL_FAILURE(expect_standing_on_the_edge(page, shots / "dark.png", dark));
    picture(page, "program-companion-dark");
    ASSERT_NO_FATAL_FAILURE(expect_hidden_by_quick_search(page, shots, "dark", dark));
}

TEST(Companion, EngineHasWhatTheCompanionDrawsAndListensWith) {
    ProgramFolders folders;
    WebDriverSession page(built_program("zuv-skills"), folders.environment(), folders.root());
    ASSERT_TRUE(page_says(page, "document.querySelector('.en-entry .en-card form')"));
    const json engine = page.execute(R"(
const canvas = document.createElement('canvas');
canvas.width = 4; canvas.height = 4;
const context = canvas.getContext('2d');
context.fillStyle = '#ff0000';
context.fillRect(1, 1, 1, 1);
const pixel = [...context.getImageData(1, 1, 1, 1).data];
return {
  pixel,
  pointerCapture: typeof Element.prototype.setPointerCapture === 'function' &&
    typeof Element.prototype.releasePointerCapture === 'function',
  resizeObserver: typeof ResizeObserver === 'function',
  ratioQuery: matchMedia(`(resolution: ${devicePixelRatio}dppx)`).matches,
  idleCallback: typeof window.requestIdleCallback,
};)");
    EXPECT_EQ(engine.at("pixel"), json({255, 0, 0, 255}));
    EXPECT_EQ(engine.at("pointerCapture"), true);
    EXPECT_EQ(engine.at("resizeObserver"), true);
    EXPECT_EQ(engine.at("ratioQuery"), true);
    // Nothing of the interface may need idle callbacks: this engine has none.
    EXPECT_EQ(engine.at("idleCallback"), "undefined");
}

} // namespace
} // namespace zuv::testing
