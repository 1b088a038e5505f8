/*
 * Splits a call's argument text into keys and value spans once, then answers look-ups from that
 * index. The constructor runs scan and keeps the members, the reader's error, or a mark that the
 * payload was bytes. Ask failure() before find(): after malformed text there are no members, so
 * find() would report a key as merely absent. The views find() returns point into the text taken
 * from the invoke body, which must outlive them.
 */
#include "dispatch/arguments.hpp"

#include <variant>

#include <fmt/format.h>

namespace zuv::dispatch {
namespace {

// Records the top-level members of an object with the spans of their values; any other value
// is only checked to be well-formed.
bool scan(json::Reader& reader, std::vector<std::string>& keys, std::vector<json::Span>& spans) {
    json::Kind kind;
    if (!reader.peek(kind)) {
        return false;
    }
    // Leaves both lists empty, so every key later reads as absent rather than as an error.
    if (kind != json::Kind::object) {
        return reader.skip_value() && reader.finish();
    }
    if (!reader.begin_object()) {
        return false;
    }
    std::string_view key;
    for (;;) {
        const json::Step step = reader.next_member(key);
        if (step == json::Step::failed) {
            return false;
        }
        if (step == json::Step::end) {
            return reader.finish();
        }
        keys.emplace_back(key);
        json::Kind value_kind;
        if (!reader.peek(value_kind)) {
            return false;
        }
        // The span covers the value's text alone: for {"id":7} it runs from byte 6 up to byte 7,
        // giving "7".
        const std::size_t begin = reader.offset();
        if (!reader.skip_value()) {
            return false;
        }
        spans.push_back(json::Span{begin, reader.offset()});
    }
}

} // namespace

Arguments::Arguments(const shell::InvokeBody& body) {
    const auto* args = std::get_if<shell::JsonArgs>(&body);
    if (args == nullptr) {
        // failure() stays empty for such a call; it is find() that refuses, whatever key is asked
        // for.
        bytes_ = true;
        return;
    }
    text_ = args->text;
    json::Reader reader(text_, json::strict());
    std::vector<std::string> keys;
    std::vector<json::Span> spans;
    if (!scan(reader, keys, spans)) {
        malformed_ = reader.error();
        return;
    }
    members_.reserve(keys.size());
    // Both lists have the same length here, because scan succeeds only after adding a span for
    // each key.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        members_.push_back(Member{std::move(keys[i]), spans[i]});
    }
}

std::optional<std::string> Arguments::failure(std::string_view command) const {
    if (!malformed_) {
        return std::nullopt;
    }
    return fmt::format("command {} could not read its arguments: {}", command,
                       malformed_->to_string());
}

std::expected<Arguments::Found, std::string> Arguments::find(std::string_view command,
                                                             std::string_view key) const {
    if (bytes_) {
        return std::unexpected(invalid_args_text(
            command, key,
            fmt::format("command {} expected a value for key {} but the IPC call used a bytes "
                        "payload",
                        command, key)));
    }
    const Member* found = nullptr;
    for (const Member& member : members_) {
        if (member.key != key) {
            continue;
        }
        // The loop runs on after a match to catch a repeated key, which would otherwise silently
        // yield its first value. Repeats of keys nobody asks for go unreported.
        if (found != nullptr) {
            return std::unexpected(invalid_args_text(command, key, json::duplicate_field(key)));
        }
        found = &member;
    }
    if (found == nullptr) {
        return Found{};
    }
    // A JSON null counts as present, with the text "null"; what it means is left to the decoder of
    // the wanted type.
    return Found{found->value.of(text_)};
}

std::string invalid_args_text(std::string_view command, std::string_view key,
                              std::string_view reason) {
    return fmt::format("invalid args `{}` for command `{}`: {}", key, command, reason);
}

std::string missing_key_text(std::string_view command, std::string_view key) {
    return fmt::format("command {} missing required key {}", command, key);
}

} // namespace zuv::dispatch
