// Structural equality of generic values.

#include "json/equal.hpp"

#include <nlohmann/json.hpp>

namespace zuv::json {
namespace {

using Json = nlohmann::json;

bool integers_equal(const Json& a, const Json& b) {
    if (a.is_number_unsigned() && b.is_number_unsigned()) {
        return a.get<std::uint64_t>() == b.get<std::uint64_t>();
    }
    if (a.is_number_unsigned() || b.is_number_unsigned()) {
        const Json& u = a.is_number_unsigned() ? a : b;
        const Json& s = a.is_number_unsigned() ? b : a;
        const std::int64_t value = s.get<std::int64_t>();
        // The sign is tested before the cast, because -1 cast to unsigned would equal
        // 18446744073709551615.
        return value >= 0 && static_cast<std::uint64_t>(value) == u.get<std::uint64_t>();
    }
    return a.get<std::int64_t>() == b.get<std::int64_t>();
}

bool numbers_equal(const Json& a, const Json& b) {
    if (a.is_number_float() != b.is_number_float()) {
        return false;
    }
    if (a.is_number_float()) {
        // Plain double comparison: 0.0 equals -0.0, and a NaN equals nothing, not even itself.
        return a.get<double>() == b.get<double>();
    }
    return integers_equal(a, b);
}

// Keys within an object are distinct, so with equal sizes it is enough to look up each key of one
// side in the other. For {"a":1,"b":2} and {"a":1,"c":2} the sizes agree but the lookup of "b"
// fails.
bool objects_equal(const Json& a, const Json& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (const auto& [key, value] : a.items()) {
        const auto other = b.find(key);
        if (other == b.end() || !json_equal(value, *other)) {
            return false;
        }
    }
    return true;
}

// The size test also keeps b[i] within range in the loop.
bool arrays_equal(const Json& a, const Json& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!json_equal(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

// Recurses through objects_equal and arrays_equal, stopping at the first difference.
bool json_equal(const Json& a, const Json& b) {
    // Numbers must be settled before the types are compared: the library has separate types for
    // signed, unsigned and float, so a signed 1 and an unsigned 1 would fail that test.
    if (a.is_number() || b.is_number()) {
        return a.is_number() && b.is_number() && numbers_equal(a, b);
    }
    if (a.type() != b.type()) {
        return false;
    }
    switch (a.type()) {
    case Json::value_t::object:
        return objects_equal(a, b);
    case Json::value_t::array:
        return arrays_equal(a, b);
    case Json::value_t::string:
        // Compares by reference, which spares a copy of both strings.
        return a.get_ref<const std::string&>() == b.get_ref<const std::string&>();
    case Json::value_t::boolean:
        return a.get<bool>() == b.get<bool>();
    case Json::value_t::null:
        return true;
    case Json::value_t::binary:
        return a.get_binary() == b.get_binary();
    default: // discarded: the absence of a value equals nothing
        return false;
    }
}

} // namespace zuv::json
