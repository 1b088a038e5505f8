// The project folder picker of the real program: the page asks for it, the system's folder
// dialog shows in front of the main window, and what the user does in it comes back to the
// page. The dialog is driven from outside, with the X server's own keys.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "program_fixture.hpp"
#include "support/managed_display.hpp"
#include "support/webdriver.hpp"
#include "support/x_window.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;

std::map<std::string, std::string> program_environment(const ProgramFolders& folders,
                                                       const ManagedDisplay& display) {
    std::map<std::string, std::string> environment = folders.environment();
    environment.merge(display.environment());
    return environment;
}

class FolderPickerWindow : public ::testing::Test {
protected:
    // Asks for the picker without waiting: the answer lands in the page when the dialog closes.
    void ask_for_folder() {
        page.execute("window.__picked = undefined;"
                     "window.__ZUV_SHELL__.invoke('find_pick_folder', {})"
                     ".then(v => { window.__picked = {ok: true, value: v}; },"
                     " e => { window.__picked = {ok: false, error: e}; });"
                     "return null;");
    }

    // The page's answer once the command has answered; null while it has not.
    nlohmann::json answer() {
        nlohmann::json picked;
        eventually(
            [&] {
                picked = page.execute("return window.__picked ?? null;");
                return !picked.is_null();
            },
            20s);
        return picked;
    }

    ProgramFolders folders;
    ManagedDisplay display{{1600, 900, 40}, folders.root()};
    WebDriverSession page{built_program("zuv-skills"), program_environment(folders, display),
                          folders.root()};
    XWindow window = XWindow::find(display, "ZUV skills");
};

TEST_F(FolderPickerWindow, CancellingTheDialogAnswersNull) {
    ask_for_folder();
    const XWindow picker = window.dialog();
    // The command is still waiting while the dialog is open.
    EXPECT_TRUE(page.execute("return window.__picked === undefined;").get<bool>());

    picker.press_keys({"Escape"});
    EXPECT_EQ(answer(), (nlohmann::json{{"ok", true}, {"value", nullptr}}));
    EXPECT_TRUE(eventually([&] { return !picker.visible(); }, 10s));
}

TEST_F(FolderPickerWindow, TheChosenFolderComesBackAsItsFullPath) {
    const std::filesystem::path project = folders.home() / "my shop";
    std::filesystem::create_directories(project);
    std::ofstream(project / "package.json") << "{}";

    ask_for_folder();
    const XWindow picker = window.dialog();
    // Out of the recent files, where the dialog starts, into a folder, then to the project by
    // its typed path.
    picker.press_keys({"alt+Home"});
    picker.press_keys({"ctrl+l"});
    picker.type_text(project.string() + "/");
    picker.press_keys({"Return"});

    EXPECT_EQ(answer(), (nlohmann::json{{"ok", true}, {"value", project.string()}}));
    EXPECT_TRUE(eventually([&] { return !picker.visible(); }, 10s));
    // The main window goes on answering after the dialog.
    EXPECT_EQ(page.execute("return document.readyState;"), "complete");
}

} // namespace
} // namespace zuv::testing
