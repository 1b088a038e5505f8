#include "site/official/records/lenient_tokens.hpp"

#include <string_view>

#include <nlohmann/json.hpp>

#include "json/generic_number.hpp"
#include "json/lenient.hpp"

namespace zuv::site::official {
namespace {

// The next value through one lenient reader: a string by `of_string`, anything else by
// `of_value` (see the header).
template <class M, class OfString>
bool read_lenient(json::Reader& reader, M& out, M (*of_value)(const nlohmann::json&),
                  OfString of_string) {
    json::Kind kind{};
    if (!reader.peek(kind)) {
        return false;
    }
    switch (kind) {
    case json::Kind::string: {
        std::string_view text;
        if (!reader.read_string_view(text)) {
            return false;
        }
        out = of_string(text);
        return true;
    }
    case json::Kind::number: {
        json::Number number;
        if (!reader.read_number(number)) {
            return false;
        }
        out = of_value(json::generic_number(number));
        return true;
    }
    case json::Kind::boolean: {
        bool flag = false;
        if (!reader.read_bool(flag)) {
            return false;
        }
        out = of_value(nlohmann::json(flag));
        return true;
    }
    case json::Kind::null:
        out = of_value(nlohmann::json(nullptr));
        return reader.read_null();
    case json::Kind::array:
    case json::Kind::object:
        break;
    }
    // What the readers give any array or object (its content does not count), once checked.
    out = of_value(nlohmann::json::array());
    return reader.skip_value();
}

} // namespace

bool read_lenient_flag_token(json::Reader& reader, bool& out) {
    return read_lenient(reader, out, json::read_lenient_flag, json::lenient_flag_of_string);
}

bool read_lenient_integer_token(json::Reader& reader, std::optional<std::int64_t>& out) {
    return read_lenient(reader, out, json::read_lenient_integer, json::lenient_integer_of_string);
}

} // namespace zuv::site::official
