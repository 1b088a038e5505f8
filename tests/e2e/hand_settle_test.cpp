// When a hand-driven step is noted: the rule that the page's samples of a step's element and
// area have settled, and, in a driven start of the real program, a button that the page moves
// frame by frame (no animation of the engine, so waiting for animations does not see it) noted
// where it comes to rest rather than where it stood when the way first looked.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "hand_clicks.hpp"
#include "hand_settle.hpp"
#include "program_fixture.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using nlohmann::json;

json hand_sample(int y, int scroll_top = 0, bool moving = false) {
    return {{"place", {60, y, true, 0, y - 20, 120, y + 20}},
            {"scroll", {0, 0, {0, scroll_top}}},
            {"moving", moving}};
}

TEST(HandSamples, SettleOnlyWhenTheLastThreeAgreeWithNothingMoving) {
    struct Case {
        const char* name;
        json samples;
        bool settled;
    };
    const std::vector<Case> cases = {
        {"three alike", {hand_sample(100), hand_sample(100), hand_sample(100)}, true},
        {"alike after a move",
         {hand_sample(40), hand_sample(70), hand_sample(100), hand_sample(100), hand_sample(100)},
         true},
        {"only two frames", {hand_sample(100), hand_sample(100)}, false},
        {"moved in the last frame", {hand_sample(100), hand_sample(100), hand_sample(104)}, false},
        {"moved in the first of three",
         {hand_sample(96), hand_sample(100), hand_sample(100)},
         false},
        {"scrolled in between", {hand_sample(100), hand_sample(100, 30), hand_sample(100)}, false},
        {"an animation runs on it",
         {hand_sample(100, 0, true), hand_sample(100, 0, true), hand_sample(100, 0, true)},
         false},
        {"the element went away", {hand_sample(100), hand_sample(100), nullptr}, false},
        {"no samples", json::array(), false},
        {"the script gave no list", json("error"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hand_samples_settled(c.samples), c.settled) << c.name;
    }
}

TEST(HandSamples, ThePlaceIsTheLastSamples) {
    const HandPlace place = hand_place_of({hand_sample(40), hand_sample(100)});
    EXPECT_EQ(place, (HandPlace{60, 100, true, 0, 80, 120, 120}));
}

class HandSettle : public HandDrivenProgram {};

TEST_F(HandSettle, AButtonThePageMovesFrameByFrameIsNotedWhereItComesToRest) {
    WebDriverSession page(built_program("zuv-skills"), environment(), folders.root());
    ASSERT_TRUE(page_says(page, entry_shown, std::chrono::seconds(30)))
        << page.execute("return document.body.innerText;");
    HandWay way(page, display);
    ASSERT_NO_FATAL_FAILURE(way.start());
    // It goes 4 pixels right in each of 90 frames, then stays: the way looks while it moves. A
    // plain sheet under it hides whatever the entry screen moves there.
    page.execute("const sheet = document.createElement('div');"
                 "sheet.style.cssText = 'position: fixed; inset: 0; background: #fff;"
                 " z-index: 2147483646;';"
                 "document.body.append(sheet);"
                 "const button = document.createElement('button');"
                 "button.id = 'hand-mover'; button.textContent = 'Mover';"
                 "button.style.cssText = 'position: fixed; left: 100px; top: 100px; width: 120px;"
                 " height: 40px; margin: 0; z-index: 2147483647;';"
                 "document.body.append(button);"
                 "let frames = 0;"
                 "const move = () => { frames += 1; button.style.left = `${100 + 4 * frames}px`;"
                 " if (frames < 90) requestAnimationFrame(move);"
                 " else button.dataset.resting = 'yes'; };"
                 "requestAnimationFrame(move);");
    ASSERT_NO_FATAL_FAILURE(way.aim_click("mover", "document.getElementById('hand-mover')"));
    EXPECT_EQ(page.execute("return document.getElementById('hand-mover').dataset.resting;"), "yes");
    const NotedHandWay noted = way.noted();
    ASSERT_EQ(noted.steps.size(), 1U);
    EXPECT_EQ(noted.steps.back().x, 100 + 4 * 90 + 60);
    EXPECT_EQ(noted.steps.back().y, 120);
    // The noted area is the button at rest, as the page draws it there.
    const XGeometry& area = noted.steps.back().before.area;
    EXPECT_EQ(area.x - noted.geometry.x, 100 + 4 * 90 - 4);
    EXPECT_EQ(area.y - noted.geometry.y, 100 - 4);
    const std::optional<ScreenPatch> drawn = page_drawn_patch(page, noted.geometry, area);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_TRUE(hand_pictures_agree(*drawn, noted.steps.back().before));
}

} // namespace
} // namespace zuv::testing
