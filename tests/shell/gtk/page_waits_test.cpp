// The test builds' shorter page waits: ZUV_TEST_PAGE_WAITS names the delays to shorten and what
// they become; in the application's page a timeout or an interval of exactly such a delay fires
// after the shorter one, and a timer of any other delay waits as asked.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "gtk_steps.hpp"
#include "shell/gtk/page_waits.hpp"

namespace zuv::shell::gtk {
namespace {

using namespace std::chrono_literals;

struct WaitsCase {
    std::string_view text;
    std::optional<std::map<long, long>> waits;
};

TEST(PageWaitsText, ReadsPairsOfPositiveDelaysAndRefusesAnythingElse) {
    const WaitsCase cases[] = {
        {"8000=400", std::map<long, long>{{8000, 400}}},
        {"8000=400,15000=500", std::map<long, long>{{8000, 400}, {15000, 500}}},
        {"3000=3000", std::map<long, long>{{3000, 3000}}},
        {"", std::nullopt},
        {"8000", std::nullopt},
        {"8000=", std::nullopt},
        {"=400", std::nullopt},
        {"8000=400,", std::nullopt},
        {",8000=400", std::nullopt},
        {"8000=400,8000=300", std::nullopt},
        {"8000=0", std::nullopt},
        {"0=400", std::nullopt},
        {"-8000=400", std::nullopt},
        {"+8000=400", std::nullopt},
        {"8000=400ms", std::nullopt},
        {" 8000=400", std::nullopt},
        {"8000.5=400", std::nullopt},
        {"99999999999999999999=1", std::nullopt},
        {"86400001=1", std::nullopt},
    };
    for (const WaitsCase& c : cases) {
        EXPECT_EQ(read_page_waits(c.text), c.waits) << c.text;
    }
}

// The application's page in a view whose content manager has the shorter waits of the
// environment at the time it is opened.
class ShortenedPageWaits : public AppPageOnItsOwnDisplay {
protected:
    void open_page() {
        open_app_page([](WebKitWebContext*, WebKitUserContentManager* content) {
            shorten_page_waits(content);
        });
    }

    // Whether the script expression holds in the page.
    bool page_holds(const std::string& condition) {
        return evaluated(shown.view, "Boolean(" + condition + ")") == "true";
    }
    // How often the page's timers fired, for a failure's message.
    std::string fired() { return evaluated(shown.view, "JSON.stringify(window.fired)"); }
};

constexpr const char* start_timers = "window.fired = {timeout: 0, interval: 0, other: 0, quick: 0};"
                                     "setTimeout(() => { window.fired.timeout += 1; }, 60000);"
                                     "setInterval(() => { window.fired.interval += 1; }, 60000);"
                                     "setTimeout(() => { window.fired.other += 1; }, 59999);"
                                     "setTimeout(() => { window.fired.quick += 1; }, 50);"
                                     "'started'";

TEST_F(ShortenedPageWaits, TimersOfANamedDelayFireAfterTheShorterWaitAndOthersWaitAsAsked) {
    const testing::ScopedEnv waits{"ZUV_TEST_PAGE_WAITS", "60000=50,45000=40"};
    ASSERT_NO_FATAL_FAILURE(open_page());
    ASSERT_EQ(evaluated(shown.view, start_timers), "started");
    // The interval keeps its shorter pace: it fires again and again, the timeout once.
    ASSERT_TRUE(pumped_until([&] { return page_holds("window.fired.interval >= 3"); }, 20s))
        << fired();
    EXPECT_TRUE(page_holds("window.fired.timeout === 1")) << fired();
    EXPECT_TRUE(page_holds("window.fired.other === 0")) << fired();
}

TEST_F(ShortenedPageWaits, WithoutTheVariableEveryTimerWaitsAsAsked) {
    const testing::ScopedEnv waits{"ZUV_TEST_PAGE_WAITS", std::nullopt};
    ASSERT_NO_FATAL_FAILURE(open_page());
    ASSERT_EQ(evaluated(shown.view, start_timers), "started");
    // The 50 ms timeout has fired; those of a minute have not.
    ASSERT_TRUE(pumped_until([&] { return page_holds("window.fired.quick === 1"); }, 20s))
        << fired();
    EXPECT_TRUE(page_holds("window.fired.timeout + window.fired.interval === 0")) << fired();
}

} // namespace
} // namespace zuv::shell::gtk
