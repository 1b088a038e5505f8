// The folder picker command with a dialog registered in place of the system's.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/headless_app.hpp"
#include "find_skill/picker/folder_picker.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::find_skill {
namespace {

// The answer is JSON text: null for no choice, otherwise a quoted string.
TEST(FolderChoice, AnswerForms) {
    EXPECT_EQ(folder_choice_json(std::nullopt), "null");
    EXPECT_EQ(folder_choice_json(std::filesystem::path("/home/u/My \"Projects\"/\xF0\x9F\x98\x80")),
              "\"/home/u/My \\\"Projects\\\"/\xF0\x9F\x98\x80\"");
    // A lone 0xFF byte is never valid UTF-8, so the path has no JSON form and gives an error.
    EXPECT_EQ(folder_choice_json(std::filesystem::path("/home/u/\xff")),
              std::unexpected(std::string(invalid_folder_text)));
}

TEST(FolderChoice, CommandAnswersTheDialogsChoice) {
    // Keeps the variable unset during the test: in a build with the test hooks a preset would
    // answer in place of the dialog, and opened would stay 0.
    const testing::ScopedEnv no_preset("ZUV_TEST_PICKED_FOLDER", std::nullopt);
    const testing::TempDir home;
    const testing::TempDir data;
    struct Case {
        std::optional<std::filesystem::path> chosen;
        std::string answer;
    };
    // The last folder is not valid UTF-8. The command answers null for it, although
    // folder_choice_json alone returns an error.
    const std::vector<Case> cases = {
        {home.path() / "shop", "\"" + (home.path() / "shop").string() + "\""},
        {std::nullopt, "null"},
        {home.path() / "\xfe\xff", "null"},
    };
    for (const Case& c : cases) {
        app::HeadlessApp app;
        ASSERT_TRUE(app.setup({.home = home.path(), .data_dir = data.path()}));
        int opened = 0;
        app.shell().states().manage(
            std::make_shared<FolderDialogService>(FolderDialogService{.pick = [&] {
                ++opened;
                return c.chosen;
            }}));
        const shell::Answer answer = app.call("find_pick_folder");
        ASSERT_TRUE(answer.ok) << answer.text;
        EXPECT_EQ(answer.text, c.answer);
        // Opened once even when nothing usable was chosen: the user isn't asked again.
        EXPECT_EQ(opened, 1);
    }
}

#ifdef ZUV_TEST_HOOKS
TEST(FolderChoice, TestBuildsTakeThePresetAnswer) {
    const FolderDialog never = []() -> std::optional<std::filesystem::path> {
        // Records the failure but doesn't leave the function, so a value must still be returned.
        ADD_FAILURE() << "the dialog was opened";
        return std::nullopt;
    };
    {
        const testing::ScopedEnv preset("ZUV_TEST_PICKED_FOLDER", "/preset/folder");
        EXPECT_EQ(pick_project_folder(never), std::filesystem::path("/preset/folder"));
    }
    {
        // Set but empty differs from unset: it answers "no folder", still without the dialog.
        const testing::ScopedEnv preset("ZUV_TEST_PICKED_FOLDER", "");
        EXPECT_EQ(pick_project_folder(never), std::nullopt);
    }
}
#endif

} // namespace
} // namespace zuv::find_skill
