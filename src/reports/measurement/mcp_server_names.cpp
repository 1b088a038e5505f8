#include "reports/measurement/mcp_server_names.hpp"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <span>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include <toml++/toml.h>

#include "json/document.hpp"
#include "platform/regular_file.hpp"
#include "text/utf8_sequence.hpp"
#include "text/white_space.hpp"

namespace zuv::reports::measurement {
namespace {

using Names = std::optional<std::vector<std::string>>;

bool is_missing(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

// The file's bytes, at most the limit and one byte more; an empty text for a missing file.
std::optional<std::string> read_bounded(const std::filesystem::path& file) {
    auto reader = platform::RegularFileReader::open(file, platform::FinalLink::Follow);
    if (!reader) {
        if (reader.error().failure == platform::RegularOpenFailure::system &&
            is_missing(reader.error().error)) {
            return std::string();
        }
        return std::nullopt;
    }
    std::string bytes;
    bytes.resize(std::min<std::uint64_t>(reader->size_at_open(), mcp_file_limit) + 1);
    std::size_t filled = 0;
    while (filled <= mcp_file_limit) {
        if (filled == bytes.size()) {
            bytes.resize(std::min(bytes.size() * 2, mcp_file_limit + 1));
        }
        auto got = reader->read(std::span<char>(bytes.data() + filled, bytes.size() - filled));
        if (!got) {
            return std::nullopt;
        }
        if (*got == 0) {
            break;
        }
        filled += *got;
    }
    bytes.resize(filled);
    return bytes;
}

std::string_view without_marks_and_blanks(std::string_view text) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    while (text.starts_with(mark)) {
        text.remove_prefix(mark.size());
    }
    return text::trim_white_space(text);
}

Names toml_names(std::string_view text) {
    toml::table document;
    try {
        document = toml::parse(text);
    } catch (const toml::parse_error&) {
        return std::nullopt;
    }
    const toml::node* servers = document.get("mcp_servers");
    if (servers == nullptr) {
        return std::vector<std::string>{};
    }
    const toml::table* table = servers->as_table();
    if (table == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    names.reserve(table->size());
    for (const auto& [name, value] : *table) {
        names.emplace_back(name.str());
    }
    return names;
}

void add_member_names(const nlohmann::json& object, std::vector<std::string>& names) {
    for (const auto& [name, value] : object.items()) {
        names.push_back(name);
    }
}

Names json_names(std::string_view text, agents::AgentFormat format) {
    auto value = json::parse_value(text, json::relaxed());
    if (!value || !value->is_object()) {
        return std::nullopt;
    }
    const bool opencode = format == agents::AgentFormat::opencode;
    const auto servers = value->find(opencode ? "mcp" : "mcpServers");
    if (servers == value->end()) {
        return std::vector<std::string>{};
    }
    if (!servers->is_object()) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    add_member_names(*servers, names);
    if (opencode) {
        const auto nested = servers->find("servers");
        if (nested != servers->end() && nested->is_object()) {
            add_member_names(*nested, names);
        }
    }
    return names;
}

} // namespace

Names read_mcp_server_names(const std::filesystem::path& file, agents::AgentFormat format) {
    const std::optional<std::string> bytes = read_bounded(file);
    if (!bytes || bytes->size() > mcp_file_limit || !text::is_well_formed_utf8(*bytes)) {
        return std::nullopt;
    }
    const std::string_view text = without_marks_and_blanks(*bytes);
    if (text.empty()) {
        return std::vector<std::string>{};
    }
    if (format == agents::AgentFormat::toml) {
        return toml_names(text);
    }
    return json_names(text, format);
}

} // namespace zuv::reports::measurement
