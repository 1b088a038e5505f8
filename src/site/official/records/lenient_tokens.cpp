#include "site/official/records/lenient_tokens.hpp"

#include <string_view>

#include <nlohmann/json.hpp>

#include "json/lenient.hpp"

namespace zuv::site::official {
namespace {

// A number as the generic value the reader makes of it (a scalar: nothing on the heap).
nlohmann::json number_value(const json::Number& number) {
    switch (number.type) {
    case json::Number::Type::unsigned_integer:
        return number.unsigned_value;
    case json::Number::Type::negative_integer:
        return number.signed_value;
    case json::Number::Type::floating:
        break;
    }
    return number.float_value;
}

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
        out = of_value(number_value(number));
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
    nlohmann::json value;
    if (!reader.read_value(value, json::RepeatedKeys::keep_last)) {
        return false;
    }
    out = of_value(value);
    return true;
}

} // namespace

bool read_lenient_text_token(json::Reader& reader, std::optional<std::string>& out) {
    return read_lenient(reader, out, json::read_lenient_text, json::lenient_text_of_string);
}

bool read_lenient_flag_token(json::Reader& reader, bool& out) {
    return read_lenient(reader, out, json::read_lenient_flag, json::lenient_flag_of_string);
}

bool read_lenient_integer_token(json::Reader& reader, std::optional<std::int64_t>& out) {
    return read_lenient(reader, out, json::read_lenient_integer, json::lenient_integer_of_string);
}

bool read_lenient_integer_or_zero_token(json::Reader& reader, std::int64_t& out) {
    std::optional<std::int64_t> integer;
    if (!read_lenient_integer_token(reader, integer)) {
        return false;
    }
    out = integer.value_or(0);
    return true;
}

bool read_lenient_text_list_token(json::Reader& reader, std::vector<std::string>& out) {
    json::Kind kind{};
    if (!reader.peek(kind)) {
        return false;
    }
    if (kind != json::Kind::array) {
        return read_lenient(reader, out, json::read_lenient_text_list,
                            json::lenient_text_list_of_string);
    }
    // An array: its strings in order, every other element passed over.
    out.clear();
    return reader.read_elements([&] {
        json::Kind element{};
        if (!reader.peek(element)) {
            return false;
        }
        if (element != json::Kind::string) {
            return reader.skip_value();
        }
        return reader.read_string(out.emplace_back());
    });
}

} // namespace zuv::site::official
