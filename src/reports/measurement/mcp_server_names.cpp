/*
 * Turns one configuration file into a list of server names, keeping "nothing configured" (an empty
 * list) apart from "unusable" (none). The bytes pass through a bounded read, the size and UTF-8
 * checks and the trimming of marks and blanks, and then go to the TOML or the JSON branch. TOML is
 * parsed into a whole document, while JSON is walked member by member with a forward-only reader,
 * so each value must be entered or skipped before the next member is asked for. Names are copied
 * into owned strings, since the text they come from is gone when the call returns.
 */
#include "reports/measurement/mcp_server_names.hpp"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <span>
#include <string_view>
#include <system_error>

#include <toml++/toml.h>

#include "json/reader.hpp"
#include "platform/regular_file.hpp"
#include "text/utf8_sequence.hpp"
#include "text/white_space.hpp"

namespace zuv::reports::measurement {
namespace {

using Names = std::optional<std::vector<std::string>>;

// Both codes mean that nothing exists at this path, which counts as no servers; every other open
// error makes the read fail.
bool is_missing_config_file(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

// The file's bytes, at most the limit and one byte more; an empty text for a missing file.
std::optional<std::string> read_bounded(const std::filesystem::path& file) {
    auto reader = platform::RegularFileReader::open(file, platform::FinalLink::Follow);
    if (!reader) {
        if (reader.error().failure == platform::RegularOpenFailure::system &&
            is_missing_config_file(reader.error().error)) {
            return std::string();
        }
        return std::nullopt;
    }
    std::string bytes;
    // The spare byte lets the end of the file be seen without growing the buffer: a 100-byte file
    // gets 101 bytes, the first read can fill 100 and the next returns 0. For an oversized file it
    // is the byte that takes `filled` past the limit.
    bytes.resize(std::min<std::uint64_t>(reader->size_at_open(), mcp_file_limit) + 1);
    std::size_t filled = 0;
    while (filled <= mcp_file_limit) {
        if (filled == bytes.size()) {
            // Reached when the file yields more than its size at opening. The buffer is never
            // empty and `filled` is at most the limit here, so this always adds room; a read into
            // an empty span could pass for the end of the file.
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

// Marks go first, repeated ones too; a mark that follows white space stays in the text.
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

// The member names of the object that starts here.
bool read_member_names(json::Reader& reader, std::vector<std::string>& names,
                       std::vector<std::string>* nested) {
    if (!reader.begin_object()) {
        return false;
    }
    std::string_view key;
    for (json::Step step = reader.next_member(key); step == json::Step::item;
         step = reader.next_member(key)) {
        // The key is added before its value is looked at, so "servers" is itself listed:
        // {"a":{},"servers":{"b":{}}} gives a and servers here, and b in `nested`. Repeated keys
        // are added each time.
        names.emplace_back(key);
        json::Kind kind{};
        if (nested != nullptr && key == "servers" && reader.peek(kind)) {
            // As in a value read whole, the last "servers" member decides.
            nested->clear();
            if (kind == json::Kind::object) {
                // Passing no nested list ends the recursion one level down: a "servers" member in
                // there is a plain name.
                if (!read_member_names(reader, *nested, nullptr)) {
                    return false;
                }
                // The nested object is already consumed; skipping now would hit whatever follows
                // it.
                continue;
            }
        }
        if (!reader.skip_value()) {
            return false;
        }
    }
    // The loop also stops on a syntax error, so the end of the object has to be told from a
    // failure.
    return !reader.failed();
}

// Only the servers member's names are taken out: the other values are stepped over, so a large
// file costs no copy of its content. As in a value read whole, the last of repeated members
// counts.
Names json_names(std::string_view text, agents::AgentFormat format) {
    json::Reader reader(text, json::relaxed());
    json::Kind kind{};
    if (!reader.peek(kind) || kind != json::Kind::object || !reader.begin_object()) {
        return std::nullopt;
    }
    const bool opencode = format == agents::AgentFormat::opencode;
    const std::string_view member = opencode ? "mcp" : "mcpServers";
    bool present = false;
    bool an_object = false;
    std::vector<std::string> names;
    std::vector<std::string> nested;
    std::string_view key;
    for (json::Step step = reader.next_member(key); step == json::Step::item;
         step = reader.next_member(key)) {
        if (key != member) {
            if (!reader.skip_value()) {
                return std::nullopt;
            }
            continue;
        }
        present = true;
        // Drops what an earlier member of the same name gave, even when this one turns out not to
        // be an object.
        names.clear();
        nested.clear();
        an_object = reader.peek(kind) && kind == json::Kind::object;
        const bool read = an_object ? read_member_names(reader, names, opencode ? &nested : nullptr)
                                    : reader.skip_value();
        if (!read) {
            return std::nullopt;
        }
    }
    if (reader.failed() || !reader.finish()) {
        return std::nullopt;
    }
    // Decided only after the whole text was read, so malformed JSON fails even when it has no
    // servers member.
    if (!present) {
        return std::vector<std::string>{};
    }
    if (!an_object) {
        return std::nullopt;
    }
    names.insert(names.end(), nested.begin(), nested.end());
    return names;
}

} // namespace

Names read_mcp_server_names(const std::filesystem::path& file, agents::AgentFormat format) {
    const std::optional<std::string> bytes = read_bounded(file);
    // A file of exactly the limit passes; one byte more, the most `read_bounded` returns, marks it
    // as too large.
    if (!bytes || bytes->size() > mcp_file_limit || !text::is_well_formed_utf8(*bytes)) {
        return std::nullopt;
    }
    const std::string_view text = without_marks_and_blanks(*bytes);
    // Must come before the parsers: the JSON branch refuses a text without a top-level object.
    if (text.empty()) {
        return std::vector<std::string>{};
    }
    if (format == agents::AgentFormat::toml) {
        return toml_names(text);
    }
    return json_names(text, format);
}

} // namespace zuv::reports::measurement
