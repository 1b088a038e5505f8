#pragma once
// A list of an official page whose elements are read one by one after the page: it takes only
// a JSON array, and keeps each element as its own JSON text, checked to be well-formed (its
// repeated keys are not refused here). An element reads as a record by the record's own rules,
// except that inside it a repeated key keeps its later value, as in a parsed JSON value.
//
// The element texts are views into the text the page was read from (json::read), so that a
// 4 MiB reply is not copied: a page record does not outlive its reply's body.

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/error.hpp"
#include "json/record.hpp"
#include "site/official/records/reply_depth.hpp"

namespace zuv::site::official {

struct ParsedList {
    std::vector<std::string_view> elements;
};

bool json_read(json::Reader& reader, ParsedList& list);
void json_write(json::Writer& writer, const ParsedList& list);

// The element as a generic value, a repeated key keeping its later value.
[[nodiscard]] nlohmann::json parse_element(std::string_view element);

// The element as T. Read straight from its text, which holds no repeated key when that
// succeeds; otherwise read again from its parsed value, where the later of a repeated key won.
template <class T>
[[nodiscard]] std::expected<T, json::Error> read_element(std::string_view element) {
    auto direct = json::read<T>(element, json::strict(element_depth));
    if (direct) {
        return direct;
    }
    return json::decode<T>(parse_element(element));
}

} // namespace zuv::site::official
