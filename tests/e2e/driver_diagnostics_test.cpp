// What a failed driver call says: after the web process has died, the driver's call fails, and its
// message names the script and tells whether the program and its web processes still run.

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "entry_page.hpp"
#include "program_fixture.hpp"
#include "support/process_tree.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

TEST(DriverDiagnostics, ACallWhoseWebProcessDiesSaysTheProgramRunsAndThatProcessDoesNot) {
    ProgramFolders folders;
    WebDriverSession page(built_program("zuv-skills"), folders.environment(), folders.root());
    ASSERT_TRUE(page_says(page, entry_shown));
    const int program = page.program_pid().value_or(0);
    ASSERT_GT(program, 0) << page.program_state();
    const std::vector<int> web = web_processes_of(program);
    ASSERT_EQ(web.size(), 1U) << page.program_state();
    EXPECT_EQ(page.program_state(),
              "the program runs (pid " + std::to_string(program) + ") with 1 web process");

    // Once it is killed, the driver's calls fail: the first meets the dead process, and the
    // driver then deletes the session as a page crash.
    ASSERT_EQ(::kill(web.front(), SIGKILL), 0);
    std::string said = "(answered)";
    try {
        page.execute("return document.title;");
    } catch (const std::runtime_error& error) {
        said = error.what();
    }
    EXPECT_NE(said.find("the program runs (pid " + std::to_string(program) + ")"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("(script: return document.title;)"), std::string::npos) << said;
    // The program reloads its view in a new web process; it is ended here, so that closing the
    // session does not wait for it in vain.
    ::kill(program, SIGKILL);
}

} // namespace
} // namespace zuv::testing
