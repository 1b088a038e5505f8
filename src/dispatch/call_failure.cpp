/*
 * Builds the texts and rejection values for calls that fail without an error from their body: a
 * body that threw, a missing state, or a missing window.
 */
#include "dispatch/call_failure.hpp"

#include <fmt/format.h>

#include "site/client/site_error.hpp"

namespace zuv::dispatch {
namespace {

// The message as a quoted string literal, as a panic message is shown.
std::string quoted(std::string_view what) {
    // Writing the text as JSON adds the quotes and escapes, so a"b becomes "a\"b". The replace
    // handler swaps invalid UTF-8 for U+FFFD; the default one would throw while a failure is being
    // reported.
    return nlohmann::json(std::string(what))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

nlohmann::json panic_rejection(const CommandEntry& command, std::uint64_t task,
                               std::optional<std::string_view> what) {
    // Task number 0 means the window thread, so only there does the command name identify the
    // call.
    const std::string who =
        task != 0 ? fmt::format("task {}", task) : fmt::format("command {}", command.name);
    std::string text = what ? fmt::format("{} panicked with message {}", who, quoted(*what))
                            : fmt::format("{} panicked", who);
    if (command.errors == ErrorForm::site_error) {
        return site::wrap_runtime_error("task", std::move(text));
    }
    // Commands marked ErrorForm::none end here too, so a throw from one still rejects with a plain
    // string.
    return text;
}

std::string state_missing_text(std::string_view command) {
    return fmt::format("state not managed for field `state` on command `{}`", command);
}

std::string window_missing_text(std::string_view command) {
    return fmt::format("no calling window for field `window` on command `{}`", command);
}

} // namespace zuv::dispatch
