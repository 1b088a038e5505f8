/*
 * Takes one shell call from name to answer. The name gives a table position, the position gives
 * both the bound body and the table entry, and the entry's mode decides whether the body runs
 * inside handle() or on a pool thread. Both routes go through run_command, which turns a throw
 * into a failure outcome, and then through answer, which passes that outcome to the responder.
 */
#include "dispatch/dispatcher.hpp"

#include <exception>
#include <utility>

#include "base/startup_mark.hpp"
#include "dispatch/arguments.hpp"
#include "dispatch/call_failure.hpp"

namespace zuv::dispatch {
namespace {

// Reads the arguments and runs the body; whatever the body throws becomes the command's
// failure, so every call ends with an outcome.
Outcome run_command(const CommandEntry& command, const BoundBody& body, shell::AppHandle& app,
                    shell::Window* window, const shell::InvokeBody& args_body, std::uint64_t task) {
    try {
        const Arguments args(args_body);
        // Arguments that report a failure end the call here, so the body does not run.
        if (auto failure = args.failure(command.name)) {
            return std::unexpected(nlohmann::json(std::move(*failure)));
        }
        CallContext call{command, app, window, args, task};
        return body(call);
    } catch (const std::exception& error) {
        return std::unexpected(panic_rejection(command, task, error.what()));
    } catch (...) {
        // A thrown value outside std::exception carries no message to pass on.
        return std::unexpected(panic_rejection(command, task, std::nullopt));
    }
}

void answer(shell::Responder& responder, const CommandEntry& command, const Outcome& outcome) {
    startup_mark_once("answer", command.name);
    if (outcome) {
        responder.resolve(*outcome);
    } else {
        responder.reject(outcome.error());
    }
}

} // namespace

Dispatcher::Dispatcher(shell::AppHandle& app, CommandBindings bindings, std::size_t threads,
                       std::function<void()> on_pool_idle)
    : app_(app), bindings_(std::move(bindings)), pool_(threads, std::move(on_pool_idle)) {}

bool Dispatcher::handle(shell::InvokeCall& call) {
    // exchange lets exactly one call see false, even when calls race; relaxed order is enough
    // because the flag guards no other data.
    if (!first_call_seen_.exchange(true, std::memory_order_relaxed)) {
        startup_mark("first command");
    }
    const auto position = command_position(call.command);
    if (!position) {
        return false;
    }
    const BoundBody* body = bindings_.body(*position);
    if (body == nullptr) {
        // Nothing has been moved out of the call up to here, which keeps it whole for the shell
        // after a false.
        return false;
    }
    const CommandEntry& command = command_table()[*position];
    startup_mark_once("call", command.name);

    if (command.mode == Mode::window_thread) {
        shell::Window* window =
            has(command.injected, Injected::window) ? app_.window(call.window) : nullptr;
        // Task number 0 marks a call that ran outside the pool, whose own numbers start at 1.
        answer(call.responder, command, run_command(command, *body, app_, window, call.body, 0));
        return true;
    }

    // The arguments and responder are moved because the task may run after handle() has returned.
    // The body pointer stays good because pool_ is destroyed, and its threads joined, before
    // bindings_.
    pool_.post([this, &command, body, args = std::move(call.body),
                responder = std::move(call.responder)](std::uint64_t task) mutable {
        answer(responder, command, run_command(command, *body, app_, nullptr, args, task));
    });
    return true;
}

} // namespace zuv::dispatch
