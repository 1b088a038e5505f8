/*
 * Runs commands without a window by routing them through the headless shell to the real
 * dispatcher. The call variants narrow down to send, and the blocking ones wait on its future.
 * Commands that use shared states need setup to have succeeded first.
 */
#include "app/headless_app.hpp"

#include <utility>

#include "platform/allocator_memory.hpp"

namespace zuv::app {

HeadlessApp::HeadlessApp(dispatch::CommandBindings bindings, std::size_t threads)
    : dispatcher_(shell_, std::move(bindings), threads, &platform::release_free_memory) {
    // Until this handler is set, the shell has no route to the dispatcher.
    shell_.set_invoke_handler(dispatcher_.handler());
}

std::expected<void, std::string> HeadlessApp::setup(const app::SetupOptions& options) {
    return app::setup(shell_, options);
}

shell::Answer HeadlessApp::call(std::string command, const nlohmann::json& args) {
    return call_text(std::move(command), args.dump());
}

shell::Answer HeadlessApp::call_text(std::string command, std::string args_text) {
    return send(std::move(command), shell::JsonArgs{std::move(args_text)}).get();
}

std::future<shell::Answer> HeadlessApp::send(std::string command, shell::InvokeBody body) {
    return shell_.invoke(std::move(command), std::move(body));
}

} // namespace zuv::app
