// What a failed driver call says: after the web process has died, the driver's call fails, and its
// message tells that the program still runs while that web process does not.

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "entry_page.hpp"
#include "program_fixture.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

TEST(DriverDiagnostics, ACallWhoseWebProcessDiesSaysTheProgramRunsAndThatProcessDoesNot) {
    ProgramFolders folders;
    WebDriverSession page(built_program("zuv-skills"), folders.environment(), folders.root());
    ASSERT_TRUE(page_says(page, entry_shown));
    const std::vector<int> web = page.web_processes();
    ASSERT_EQ(web.size(), 1U) << page.processes_report();
    EXPECT_EQ(page.processes_report(), "the program (pid " + std::to_string(page.program_pid()) +
                                           ") runs, and its web process " +
                                           std::to_string(web.front()) + " runs");

    // Once it is killed, the driver's calls fail: the first meets the dead process, and the
    // driver then deletes the session as a page crash.
    ASSERT_EQ(::kill(web.front(), SIGKILL), 0);
    std::string said = "(answered)";
    try {
        page.execute("return document.title;");
    } catch (const std::runtime_error& error) {
        said = error.what();
    }
    EXPECT_NE(said.find("the program (pid " + std::to_string(page.program_pid()) + ") runs"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("web process " + std::to_string(web.front()) + " runs"), std::string::npos)
        << said;
    // A program whose page has crashed does not end with the deleted session; it is ended here,
    // so that closing the session does not wait for it in vain.
    ::kill(page.program_pid(), SIGKILL);
}

} // namespace
} // namespace zuv::testing
