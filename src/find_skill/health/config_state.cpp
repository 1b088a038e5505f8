/*
 * Turns an agent's configuration file into one of three states: missing, invalid with a reason, or
 * parsed. read_config_bytes nests an optional inside an expected, so that absence and failure stay
 * apart until read_agent_config maps them. Text is checked as UTF-8 before it reaches the parser.
 */
#include "find_skill/health/config_state.hpp"

#include <expected>
#include <optional>
#include <utility>

#include "platform/regular_file.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::find_skill {
namespace {

// The file's bytes; none when nothing is there.
std::expected<std::optional<std::string>, std::string>
read_config_bytes(const std::filesystem::path& path) {
    auto reader = platform::RegularFileReader::open(path, platform::FinalLink::Follow);
    if (!reader) {
        if (reader.error().error == std::errc::no_such_file_or_directory) {
            return std::nullopt;
        }
        return std::unexpected(reader.error().error.message());
    }
    auto bytes = reader->read_all();
    if (!bytes) {
        return std::unexpected(bytes.error().message());
    }
    return std::move(*bytes);
}

} // namespace

ConfigState read_agent_config(const agents::Agent& agent) {
    auto bytes = read_config_bytes(agent.config);
    if (!bytes) {
        return ConfigInvalid{std::move(bytes.error())};
    }
    // The outer result has succeeded here; only the inner optional is empty. A zero-byte file
    // still holds an empty string, so it goes on to the parser and is not reported as missing.
    if (!*bytes) {
        return ConfigMissing{};
    }
    if (!text::is_well_formed_utf8(**bytes)) {
        return ConfigInvalid{config_not_utf8_text};
    }
    auto parsed = agents::parse_agent_config(agent, **bytes);
    if (!parsed) {
        return ConfigInvalid{std::move(parsed.error())};
    }
    return ConfigParsed{std::move(*parsed)};
}

} // namespace zuv::find_skill
