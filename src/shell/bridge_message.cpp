/*
 * Turns a page's message into a typed request and an answer into the reply text.
 * read_bridge_message tests origin, size, JSON shape, key and fields in that order, and the first
 * test that fails supplies the error. Shell operations also pass a capability check and get their
 * arguments parsed; other commands keep theirs as text.
 */
#include "shell/bridge_message.hpp"

#include <sodium.h>

#include "json/writer.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::shell {
namespace {

// sodium_memcmp takes the same time wherever the bytes differ, but needs equal lengths, so the
// size is compared first. An empty key matches nothing.
bool same_key(std::string_view given, std::string_view key) {
    return given.size() == key.size() && !key.empty() &&
           sodium_memcmp(given.data(), key.data(), key.size()) == 0;
}

} // namespace

std::expected<BridgeRequest, std::string>
read_bridge_message(std::string_view message, std::string_view key, std::string_view origin,
                    const config::AppContext& context, std::string_view window_label) {
    if (origin != config::app_origin) {
        return std::unexpected("Calls are allowed only from the application's own pages.");
    }
    if (message.size() > bridge_message_limit) {
        return std::unexpected("The call is too large.");
    }
    // With false as the last argument, bad JSON gives a discarded value instead of an exception.
    const nlohmann::json envelope = nlohmann::json::parse(message, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object()) {
        return std::unexpected("The call is not a JSON object.");
    }
    const auto given_key = envelope.find("key");
    if (given_key == envelope.end() || !given_key->is_string() ||
        !same_key(given_key->get_ref<const std::string&>(), key)) {
        return std::unexpected("The call does not carry the invocation key.");
    }
    const auto cmd = envelope.find("cmd");
    const auto args = envelope.find("args");
    if (cmd == envelope.end() || !cmd->is_string() || args == envelope.end() ||
        !args->is_string()) {
        return std::unexpected("The call lacks its command name or its arguments.");
    }
    const std::string& command = cmd->get_ref<const std::string&>();
    const std::string& args_text = args->get_ref<const std::string&>();
    if (command.starts_with("plugin:")) {
        // Asked before the arguments are parsed, so a forbidden operation gets the refusal text
        // even when its arguments are broken.
        if (!config::capability_allows(context, window_label, command)) {
            return std::unexpected(config::not_allowed_by_acl_text(command));
        }
        nlohmann::json parsed = nlohmann::json::parse(args_text, nullptr, false);
        if (parsed.is_discarded()) {
            return std::unexpected("The call's arguments are not JSON.");
        }
        return ShellOperation{command, std::move(parsed)};
    }
    return ProgramCommand{command, args_text};
}

std::string bridge_reply(bool ok, std::string_view text) {
    std::string reply;
    json::Writer writer(reply);
    writer.begin_object();
    writer.key("ok");
    writer.boolean(ok);
    writer.key(ok ? "value" : "error");
    // Written without escaping, so text must itself be a JSON value: an error text needs its own
    // quotes, or the envelope is no longer JSON.
    writer.raw(text);
    writer.end_object();
    if (!text::is_well_formed_utf8(reply)) {
        return json::replace_invalid_utf8(reply);
    }
    return reply;
}

} // namespace zuv::shell

namespace zuv::shell {

std::string origin_of_uri(std::string_view uri) {
    const size_t scheme_end = uri.find("://");
    if (scheme_end == std::string_view::npos || scheme_end == 0) {
        return {};
    }
    const size_t authority_end = uri.find_first_of("/?#", scheme_end + 3);
    return std::string(uri.substr(0, authority_end));
}

} // namespace zuv::shell
