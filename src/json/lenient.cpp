// The lenient field readers of the site replies.

#include "json/lenient.hpp"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "json/record.hpp"
#include "json/writer.hpp"
#include "text/white_space.hpp"

namespace zuv::json {
namespace {

constexpr std::int64_t i64_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t i64_min = std::numeric_limits<std::int64_t>::min();

bool is_zero(const nlohmann::json& number) {
    if (number.is_number_float())
        return number.get<double>() == 0.0;
    if (number.is_number_unsigned())
        return number.get<std::uint64_t>() == 0;
    return number.get<std::int64_t>() == 0;
}

} // namespace

std::int64_t saturating_integer(const nlohmann::json& number) {
    if (number.is_number_unsigned()) {
        const auto v = number.get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(i64_max) ? i64_max : static_cast<std::int64_t>(v);
    }
    if (number.is_number_integer())
        return number.get<std::int64_t>();
    if (!number.is_number_float())
        return 0;
    const double v = std::trunc(number.get<double>());
    if (std::isnan(v))
        return 0;
    if (v >= 9223372036854775808.0)
        return i64_max;
    if (v <= -9223372036854775808.0)
        return i64_min;
    return static_cast<std::int64_t>(v);
}

std::optional<std::int64_t> parse_lenient_integer_text(std::string_view text) {
    text = text::trim_white_space(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const unsigned d = static_cast<unsigned>(c - '0');
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + d;
    }
    constexpr std::uint64_t limit = std::uint64_t{1} << 63;
    if (negative) {
        if (magnitude > limit)
            return std::nullopt;
        return magnitude == limit ? i64_min : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude >= limit)
        return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

// ---- site people and message replies

std::string lenient_text(const nlohmann::json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number())
        return number_text(value);
    return {};
}

std::optional<std::string> lenient_optional_text(const nlohmann::json& value) {
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s.empty())
            return std::nullopt;
        return s;
    }
    if (value.is_number())
        return number_text(value);
    return std::nullopt;
}

std::int64_t lenient_integer(const nlohmann::json& value) {
    if (value.is_string())
        return parse_lenient_integer_text(value.get_ref<const std::string&>()).value_or(0);
    if (value.is_number())
        return saturating_integer(value);
    return 0;
}

std::optional<std::int64_t> lenient_optional_integer(const nlohmann::json& value) {
    if (value.is_string())
        return parse_lenient_integer_text(value.get_ref<const std::string&>());
    if (value.is_number())
        return saturating_integer(value);
    return std::nullopt;
}

bool lenient_flag(const nlohmann::json& value) {
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return !is_zero(value);
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        return s == "1" || s == "true";
    }
    return false;
}

std::vector<std::string> lenient_text_list(const nlohmann::json& value) {
    std::vector<std::string> out;
    if (value.is_array()) {
        for (const auto& e : value)
            if (e.is_string())
                out.push_back(e.get<std::string>());
        return out;
    }
    if (value.is_string()) {
        auto list = read<std::vector<std::string>>(value.get_ref<const std::string&>());
        if (list)
            return std::move(*list);
    }
    return out;
}

// ---- site discussions and community management

bool read_lenient_bool(const nlohmann::json& value) {
    return lenient_flag(value);
}

// The same conversions as the people readers: the two families agree on these.
std::int64_t read_lenient_count(const nlohmann::json& value) {
    return lenient_integer(value);
}

std::int64_t read_lenient_int(const nlohmann::json& value) {
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    return read_lenient_count(value);
}

std::optional<std::int64_t> read_lenient_optional_int(const nlohmann::json& value) {
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_string())
        return parse_lenient_integer_text(value.get_ref<const std::string&>());
    if (value.is_number())
        return saturating_integer(value);
    return std::nullopt;
}

std::optional<std::string> read_lenient_cursor(const nlohmann::json& value) {
    return lenient_optional_text(value);
}

} // namespace zuv::json
