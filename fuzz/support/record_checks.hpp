#pragma once
// The properties every table-driven record shares: reading a text and decoding the generic
// value of the same text agree; a record read comes out of both writers and reads back equal;
// the second writing gives the same text; a refusal is placed within the text.

#include <concepts>
#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "json/document.hpp"
#include "json/record.hpp"
#include "support/check.hpp"
#include "support/json_compare.hpp"

namespace zuv::fuzz {

// Records without a comparison of their own compare by their compact text.
template <class T>
bool same_record(const T& a, const T& b) {
    if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else {
        return json::dump(a) == json::dump(b);
    }
}

template <class T>
void check_written_record(const T& record, json::ParseOptions options) {
    for (const json::Style style : {json::Style::compact, json::Style::pretty}) {
        const std::string written = json::dump(record, style);
        const auto again = json::read<T>(written, options);
        expect(again.has_value(), "a record written reads back", [&] {
            return written + "\n" + (again ? std::string() : again.error().to_string());
        });
        expect(same_record(*again, record), "a record written reads back equal",
               [&] { return written; });
        expect(json::dump(*again, style) == written, "writing a record again gives the same text",
               [&] { return written; });
    }
    const auto generic = json::parse_value(json::dump(record), options);
    expect(generic && identical(*generic, json::to_nlohmann(record)),
           "a record's generic value holds what its text holds");
}

// Returns the record read from the text, when it reads.
template <class T>
std::expected<T, json::Error> check_record(std::string_view text, json::ParseOptions options) {
    auto record = json::read<T>(text, options);
    // A text whose generic value reads has no repeated key anywhere, so decoding that value
    // must decide as reading did (reading skips unknown members unchecked, decoding does not).
    if (const auto value = json::parse_value(text, options)) {
        const auto decoded = json::decode<T>(*value);
        expect(decoded.has_value() == record.has_value(),
               "reading a text and decoding its value agree", [&] {
                   return (record ? std::string("read") : record.error().to_string()) + "\n" +
                          (decoded ? std::string("decoded") : decoded.error().to_string());
               });
        expect(!record || same_record(*decoded, *record),
               "reading and decoding give the same record");
    }
    if (!record) {
        expect(record.error().has_position() && record.error().offset <= text.size(),
               "a refusal is placed within the text", [&] { return record.error().to_string(); });
        return record;
    }
    check_written_record(*record, options);
    return record;
}

} // namespace zuv::fuzz
