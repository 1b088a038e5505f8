// Validating a recipe's server and shaping its entry per agent format.

#include "installer/mcp/mcp_entry.hpp"

#include <algorithm>
#include <optional>

#include "url/url.hpp"

namespace zuv::installer {
namespace {

using agents::AgentFormat;

// The ranges are spelled out in ASCII, so the locale plays no part and the bytes of a non-ASCII
// UTF-8 letter are refused, as are spaces, quotes and braces.
bool is_safe_byte(char c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    return letter || digit || std::string_view("+-./:=@_").find(c) != std::string_view::npos;
}

// A member that is absent, one that is not a string and a config that is no object all give none,
// so callers need no type checks of their own. The contains test must come before `at`, which
// throws for a missing key.
std::optional<std::string> text_member(const nlohmann::json& config, const char* key) {
    if (!config.is_object()) {
        return std::nullopt;
    }
    if (!config.contains(key) || !config.at(key).is_string()) {
        return std::nullopt;
    }
    return config.at(key).get<std::string>();
}

// `argv` must hold at least the command, since front() and begin() + 1 are used unchecked;
// build_local_entry puts it there first. For "npx", "-y", "pkg", opencode gets all three in
// `command`, while the other formats get `command` "npx" and `args` "-y", "pkg".
nlohmann::json local_entry(AgentFormat format, const std::vector<std::string>& argv) {
    if (format == AgentFormat::opencode) {
        return {{"command", json_array_from_slices(argv)}, {"type", "local"}};
    }
    const std::vector<std::string> args(argv.begin() + 1, argv.end());
    return {{"args", json_array_from_slices(args)}, {"command", argv.front()}};
}

nlohmann::json remote_entry(AgentFormat format, const std::string& address) {
    switch (format) {
    case AgentFormat::opencode:
        return {{"type", "remote"}, {"url", address}};
    case AgentFormat::toml:
    case AgentFormat::cursor:
        return {{"url", address}};
    case AgentFormat::antigravity:
        return {{"serverUrl", address}};
    // Leaves the switch for the shared return below it, which also gives the function a result for
    // a value outside the enumeration.
    case AgentFormat::json:
        break;
    }
    return {{"type", "http"}, {"url", address}};
}

// Accepts two launchers by exact name, so a path such as "/usr/bin/npx" is refused. A found
// command also proves that `config` is an object, which the lookups of `args` rely on.
std::expected<nlohmann::json, std::string> build_local_entry(const agents::Agent& agent,
                                                             const nlohmann::json& config) {
    const std::optional<std::string> command = text_member(config, "command");
    if (!command || (*command != "npx" && *command != "uvx")) {
        return std::unexpected(std::string(invalid_mcp_command_text));
    }
    if (!config.contains("args") || !config.at("args").is_array()) {
        return std::unexpected(std::string(missing_mcp_command_text));
    }
    const auto& args = config.at("args").get_ref<const nlohmann::json::array_t&>();
    const std::vector<std::string> safe = collect_safe_strings(config.at("args"));
    const std::size_t count = args.size();
    // One bad argument refuses the whole recipe instead of being dropped: of "-y" and the number 5
    // just "-y" is collected, and 1 against 2 is an error. An empty list is refused too, and the
    // limit of 16 does not count the command.
    if (safe.empty() || safe.size() > max_mcp_arguments || safe.size() != count) {
        return std::unexpected(std::string(invalid_mcp_command_text));
    }
    std::vector<std::string> argv{*command};
    append_slices(argv, safe);
    return local_entry(agent.format, argv);
}

std::expected<nlohmann::json, std::string> build_remote_entry(const agents::Agent& agent,
                                                              const nlohmann::json& config) {
    const std::optional<std::string> address = text_member(config, "url");
    if (!address) {
        return std::unexpected(std::string(missing_mcp_address_text));
    }
    auto parsed = url::parse_url(*address);
    if (!parsed) {
        return std::unexpected(parsed.error());
    }
    const std::optional<std::string> type = text_member(config, "type");
    // The type is tested before it is dereferenced. User names and passwords are refused, and so
    // are braces, which the check looks for in the address as written, not in the parsed form.
    const bool accepted = type && *type == "http" && parsed->scheme == "https" &&
                          parsed->username.empty() && !parsed->password && !has_brace(*address);
    if (!accepted) {
        return std::unexpected(std::string(invalid_mcp_address_text));
    }
    // The entry gets the recipe's own spelling of the address; the parsed form serves the checks
    // alone.
    return remote_entry(agent.format, *address);
}

} // namespace

bool is_safe_argument(std::string_view text) {
    return !text.empty() && text.size() <= max_safe_argument_bytes &&
           std::ranges::all_of(text, is_safe_byte);
}

// Skipping is silent, so a caller that must not lose an element compares the sizes afterwards, as
// build_local_entry does.
std::vector<std::string> collect_safe_strings(const nlohmann::json& array) {
    std::vector<std::string> safe;
    if (!array.is_array()) {
        return safe;
    }
    for (const nlohmann::json& element : array) {
        if (element.is_string() && is_safe_argument(element.get_ref<const std::string&>())) {
            safe.push_back(element.get<std::string>());
        }
    }
    return safe;
}

bool has_brace(std::string_view text) {
    return text.find_first_of("{}") != std::string_view::npos;
}

// `more` must not be the same vector as `to`, because insert does not allow a range out of the
// vector it grows.
void append_slices(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

nlohmann::json json_array_from_slices(const std::vector<std::string>& texts) {
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    nlohmann::json array = nlohmann::json::array();
    for (const std::string& text : texts) {
        array.push_back(text);
    }
    return array;
}

// Everything but "stdio" goes the remote way, a missing type included. There the address is looked
// for first, so a null config gives the missing-address text, while type "sse" with a valid
// address gives the invalid-address text.
std::expected<nlohmann::json, std::string> build_mcp_entry(const agents::Agent& agent,
                                                           const nlohmann::json& config) {
    const std::optional<std::string> type = text_member(config, "type");
    if (type && *type == "stdio") {
        return build_local_entry(agent, config);
    }
    return build_remote_entry(agent, config);
}

} // namespace zuv::installer
