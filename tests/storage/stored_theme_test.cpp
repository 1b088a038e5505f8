/*
 * Checks the theme read from a data folder's state file, where whatever is not exactly a saved
 * "light" or "dark" comes out as "system".
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "storage/file_test_support.hpp"
#include "storage/stored_theme.hpp"
#include "support/temp_dir.hpp"

namespace zuv::storage {
namespace {

TEST(StoredThemePreference, IsTheSavedLightOrDarkAndSystemOtherwise) {
    struct Case {
        const char* what;
        std::optional<std::string> state; // none: no state.json
        const char* expected;
    };
    // The match is case-sensitive, so "Dark" falls back. The broken file shows the word "dark" but
    // never closes its objects, and its theme is not used: the text has to parse as a whole.
    const Case cases[] = {
        {"no file", std::nullopt, "system"},
        {"light", R"({"preferences": {"theme": "light", "layout": "grid"}})", "light"},
        {"dark", R"({"installed": [], "preferences": {"theme": "dark"}})", "dark"},
        {"the preferences in their array form", R"({"preferences": ["dark", "list", ""]})", "dark"},
        {"system", R"({"preferences": {"theme": "system"}})", "system"},
        {"a text that is no preference", R"({"preferences": {"theme": "Dark"}})", "system"},
        {"no preferences", R"({"favorites": ["a"]})", "system"},
        {"a broken file", R"({"preferences": {"theme": "dark")", "system"},
    };
    for (const Case& one : cases) {
        // A new folder for each case, so that no state.json from an earlier case is found.
        testing::TempDir dir;
        if (one.state) {
            test::write_text(dir / "state.json", *one.state);
        }
        EXPECT_EQ(stored_theme_preference(dir.path()), one.expected) << one.what;
    }
}

} // namespace
} // namespace zuv::storage
