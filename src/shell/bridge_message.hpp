#pragma once
// Reading one message of the page-side bridge: {"key", "cmd", "args" (JSON text)}.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "config/app_context.hpp"

namespace zuv::shell {

// Larger messages are refused before they are read (picture uploads stay well below).
inline constexpr std::size_t bridge_message_limit = 32 * 1024 * 1024;

// A shell operation ("plugin:{plugin}|{operation}") the window may call.
struct ShellOperation {
    std::string command;
    nlohmann::json args;
};

// A command of the program, its arguments still as the page sent them.
struct ProgramCommand {
    std::string command;
    std::string args_text;
};

using BridgeRequest = std::variant<ShellOperation, ProgramCommand>;

// Refusals are texts for the page. The key is this process's invocation key; the origin is
// the calling page's origin as the web view reports it.
[[nodiscard]] std::expected<BridgeRequest, std::string>
read_bridge_message(std::string_view message, std::string_view key, std::string_view origin,
                    const config::AppContext& context, std::string_view window_label);

// The reply envelope the page script unwraps, {"ok":true,"value":V} or {"ok":false,"error":V},
// with the answer's text V embedded as it was written. Bytes that are not UTF-8 (a path
// written as it is) become U+FFFD, as the page reads only Unicode text.
std::string bridge_reply(bool ok, std::string_view text);

} // namespace zuv::shell

namespace zuv::shell {

// "scheme://host[:port]" of a URI; empty when it has no authority.
std::string origin_of_uri(std::string_view uri);

} // namespace zuv::shell
