#pragma once
// The program without GTK, for integration tests and zuv-invoke: the headless shell, the same
// setup and the same dispatcher with the program's command bodies.
//
//   zuv::app::HeadlessApp app;
//   ASSERT_TRUE(app.setup({.home = home.path(), .data_dir = data.path()}));
//   const zuv::shell::Answer answer = app.call("get_item", {{"id", "skill:x"}});
//   EXPECT_TRUE(answer.ok);
//   app.shell().events(); // what was emitted meanwhile

#include <cstddef>
#include <expected>
#include <future>
#include <string>

#include <nlohmann/json.hpp>

#include "app/program_bindings.hpp"
#include "app/startup/setup.hpp"
#include "dispatch/command_bindings.hpp"
#include "dispatch/dispatcher.hpp"
#include "shell/headless/headless_shell.hpp"

namespace zuv::app {

class HeadlessApp {
public:
    explicit HeadlessApp(dispatch::CommandBindings bindings = program_bindings(),
                         std::size_t threads = dispatch::TaskPool::default_threads);

    // The program's setup step on this shell; its error text when a step was fatal.
    [[nodiscard]] std::expected<void, std::string> setup(const SetupOptions& options);

    // Calls a command as the page would (an object of arguments, or the argument text as it
    // stands) and waits for the answer.
    shell::Answer call(std::string command, const nlohmann::json& args = nlohmann::json::object());
    shell::Answer call_text(std::string command, std::string args_text);
    // Calls without waiting.
    std::future<shell::Answer> send(std::string command, shell::InvokeBody body);

    shell::HeadlessShell& shell() { return shell_; }

private:
    shell::HeadlessShell shell_;
    dispatch::Dispatcher dispatcher_; // after the shell: its tasks end before the shell goes
};

} // namespace zuv::app
