#pragma once

// A number the reader classified, as the generic JSON value holds it.

#include <nlohmann/json.hpp>

#include "json/reader.hpp"

namespace zuv::json {

// An unsigned or a negative integer as that integer, every other number as its double: a
// scalar value, nothing on the heap.
inline nlohmann::json generic_number(const Number& number) {
    switch (number.type) {
    case Number::Type::unsigned_integer:
        return number.unsigned_value;
    case Number::Type::negative_integer:
        return number.signed_value;
    case Number::Type::floating:
        break;
    }
    return number.float_value;
}

} // namespace zuv::json
