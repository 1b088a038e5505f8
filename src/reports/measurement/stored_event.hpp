#pragma once
// A queued measurement event as measurement.json keeps it: the compact JSON text it is sent as
// (objects with their members in key order at every level), with the two members the ingest and
// the upload read, the id and the time, taken out when it is made. The file holds it laid out
// pretty with the rest of the state; reading takes that layout back to the compact text without
// building the value, and keeps the layout for the next save.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "json/error.hpp"

namespace zuv::json {
class Reader;
class Writer;
} // namespace zuv::json

namespace zuv::reports::measurement {

class StoredEvent {
public:
    StoredEvent() = default;
    // The compact text of a generic value.
    explicit StoredEvent(const nlohmann::json& event);
    // Text the compact writer made of an object whose strings are valid UTF-8, taken as it
    // stands, with the place of its top-level "id" string (quotes included) and its "at" as the
    // accessors below give them.
    static StoredEvent from_written(std::string text, std::optional<json::Span> id_literal,
                                    std::optional<std::int64_t> at);

    // The compact text, as the upload sends it.
    const std::string& text() const { return text_; }
    // The top-level "at" when it is an integer of the signed 64-bit range.
    std::optional<std::int64_t> at() const { return at_; }
    // The top-level "id" when it is a string, unescaped.
    std::optional<std::string> id() const;
    // The event as a generic value, parsed from the text.
    nlohmann::json value() const;

    bool operator==(const StoredEvent& other) const { return text_ == other.text_; }

private:
    friend bool json_read(json::Reader& reader, StoredEvent& event);
    friend void json_write(json::Writer& writer, const StoredEvent& event);

    // Takes the text, which is in the writer's form, and the id and time from its members.
    bool take_text(std::string text, std::size_t max_depth);

    std::string text_ = "null";
    // The text's pretty layout at pretty_depth_ levels as the file held it, when it was read from
    // one: the next save of the state writes it again as it stands.
    std::string pretty_;
    std::size_t pretty_depth_ = 0;
    std::size_t id_begin_ = 0; // the id's text between its quotes, as written
    std::size_t id_size_ = 0;
    bool has_id_ = false;
    std::optional<std::int64_t> at_;
};

// The value at the reader's place. Text laid out as the pretty writer lays out a value in the
// writer's form (as measurement.json is written) is checked and taken back to the compact text
// in one pass each way; other text is read as a generic value and written again. Strict JSON, a
// key repeated at any depth refused, in either case.
bool json_read(json::Reader& reader, StoredEvent& event);
// The text, laid out in the writer's style.
void json_write(json::Writer& writer, const StoredEvent& event);

} // namespace zuv::reports::measurement
