#pragma once
// A report as the outbox keeps it: the compact JSON text it is written as (objects with their
// members in key order at every level), with the two members every pass reads, the id and the
// time, taken out when it is made. A caller that needs the other values parses the text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zuv::json {
class Reader;
class Writer;
} // namespace zuv::json

namespace zuv::reports {

class StoredReport {
public:
    StoredReport() = default;
    // The compact text of a generic value.
    explicit StoredReport(const nlohmann::json& report);
    // Text the compact writer made of an object whose strings are valid UTF-8, taken as it
    // stands, with the place of its top-level "id" text (between its quotes) and its "at" as
    // the accessors below give them.
    static StoredReport from_written(std::string text, std::size_t id_begin, std::size_t id_size,
                                     std::int64_t at);

    // The text as the outbox writes it.
    const std::string& text() const { return text_; }
    // The text of the top-level "id" when it is a string (as written, between its quotes),
    // else empty.
    std::string_view id() const { return std::string_view(text_).substr(id_begin_, id_size_); }
    // The top-level "at" when it is an integer of the signed 64-bit range, else 0.
    std::int64_t at() const { return at_; }
    // The report as a generic value, parsed from the text.
    nlohmann::json value() const;

    bool operator==(const StoredReport& other) const { return text_ == other.text_; }

private:
    friend bool json_read(json::Reader& reader, StoredReport& report);

    // Takes the text, which is in the writer's form, and the id and time from its members.
    void take_text(std::string text);

    std::string text_ = "null";
    std::size_t id_begin_ = 0;
    std::size_t id_size_ = 0;
    std::int64_t at_ = 0;
};

// The value at the reader's place. Text already in the writer's form (as the outbox writes it)
// is checked and copied in one pass; other text (members in another order, other escapes or
// white space) is read as a generic value and written again. Strict JSON, a key repeated at any
// depth refused, in either case.
bool json_read(json::Reader& reader, StoredReport& report);
// The text as it stands.
void json_write(json::Writer& writer, const StoredReport& report);

} // namespace zuv::reports
