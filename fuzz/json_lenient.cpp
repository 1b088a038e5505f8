// The lenient field readers of the site replies, on every value of any JSON text, against
// their rules written out a second time: integers in text trimmed of Unicode White_Space (as
// ICU classifies it) with an optional sign and digits within the signed 64-bit range; numbers
// truncated toward zero and saturated; the texts of numbers as the writer prints them.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "json/document.hpp"
#include "json/lenient.hpp"
#include "json/record.hpp"
#include "json/writer.hpp"
#include "support/check.hpp"
#include "support/input_text.hpp"
#include "support/json_compare.hpp"

namespace zuv::fuzz {
namespace {

// The ends to which integer_of_number saturates. The lower one is also the answer of
// integer_of_text for the single magnitude, 2^63, that fits only with a minus sign.
constexpr std::int64_t i64_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t i64_min = std::numeric_limits<std::int64_t>::min();

// The length of the White_Space character at the start of the text, or 0.
std::size_t white_space_at(std::string_view text, std::size_t at) {
    // U8_NEXT reads a byte before it looks at the length, so the position must lie inside the
    // text. It moves the offset past the character and gives a negative code point for ill-formed
    // bytes, which therefore never count as white space. For U+00A0, the bytes C2 A0, the result
    // is 2.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    auto offset = static_cast<std::int32_t>(at);
    UChar32 c = 0;
    U8_NEXT(bytes, offset, static_cast<std::int32_t>(text.size()), c);
    return c >= 0 && u_isUWhiteSpace(c) ? static_cast<std::size_t>(offset) - at : 0;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = white_space_at(text, 0);
        if (length == 0) {
            break;
        }
        text.remove_prefix(length);
    }
    // From the back a character's start must be found first, by stepping over continuation bytes
    // (10xxxxxx) to the byte before them. For "7" followed by U+2003 (37 E2 80 83), start goes
    // from 4 to 2, then to 1, where three bytes of white space reach the end and are removed.
    for (;;) {
        std::size_t start = text.size();
        while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) {
            --start;
        }
        // The text is empty or holds nothing but continuation bytes. Stopping here also keeps the
        // decrement below from wrapping around.
        if (start == 0) {
            break;
        }
        --start;
        const std::size_t length = white_space_at(text, start);
        // The character must end exactly where the text does. With the bytes 20 80 the space is
        // found but covers only one of the two, so the stray byte stays and trimming ends.
        if (length == 0 || start + length != text.size()) {
            break;
        }
        text.remove_suffix(length);
    }
    return text;
}

// One sign at most is taken, and the digits must follow it directly: "- 5" and "+-5" give none,
// while " -007 " gives -7.
std::optional<std::int64_t> integer_of_text(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches a lone sign as well as a text of nothing but white space.
    if (text.empty()) {
        return std::nullopt;
    }
    // Any magnitude past 2^63 is out of range whatever the sign.
    constexpr std::uint64_t limit = std::uint64_t{1} << 63;
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so that the magnitude never passes 2^63 = 9223372036854775808.
        // At 922337203685477580 a further digit 8 still fits, as (2^63 - 8) / 10 is that same
        // number, but for 9 the quotient is one less and the text is refused.
        if (magnitude > (limit - digit) / 10) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (negative) {
        // 2^63 has no positive signed counterpart to negate, so it is answered apart.
        return magnitude == limit ? i64_min : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude == limit) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(magnitude);
}

std::int64_t integer_of_number(const nlohmann::json& number) {
    // This test has to come first: nlohmann's is_number_integer is true for unsigned numbers too,
    // and a value above the signed maximum would not survive get as a signed integer.
    if (number.is_number_unsigned()) {
        return number.get<std::uint64_t>() > static_cast<std::uint64_t>(i64_max)
                   ? i64_max
                   : static_cast<std::int64_t>(number.get<std::uint64_t>());
    }
    if (number.is_number_integer()) {
        return number.get<std::int64_t>();
    }
    // Truncation drops the fraction toward zero, so -2.9 gives -2. Both bounds are tested before
    // the cast, because converting an out-of-range floating value to an integer is undefined; 1e19
    // gives i64_max.
    const long double truncated = std::trunc(static_cast<long double>(number.get<double>()));
    if (truncated >= 9223372036854775807.0L) {
        return i64_max;
    }
    if (truncated <= -9223372036854775808.0L) {
        return i64_min;
    }
    return static_cast<std::int64_t>(truncated);
}

// A floating number is compared as it is, not through integer_of_number: 0.5 truncates to 0 and
// yet is not zero, so its flag is true. Negative zero counts as zero.
bool is_zero(const nlohmann::json& number) {
    return number.is_number_float() ? number.get<double>() == 0.0 : integer_of_number(number) == 0;
}

void check_number_text(const nlohmann::json& number, const std::string& text) {
    const auto again = json::parse_value(text, json::strict());
    expect(again && identical(*again, number), "a number's text reads back as the number",
           [&] { return text; });
}

// Works out from the value's kind what each lenient reader should give and compares. It looks at
// this one value only; check_all brings it to the nested ones.
void check_value(const nlohmann::json& value) {
    const bool text = value.is_string();
    const bool number = value.is_number();
    const std::string* string = text ? &value.get_ref<const std::string&>() : nullptr;

    const std::string lenient_text = json::lenient_text(value);
    // A number passes here with any text, since the round trip just below judges it.
    expect(text ? lenient_text == *string : number || lenient_text.empty(),
           "lenient_text keeps texts and gives nothing for non-numbers");
    if (number) {
        check_number_text(value, lenient_text);
    }
    const auto optional_text = json::lenient_optional_text(value);
    expect(optional_text == (text && !string->empty() ? std::optional<std::string>(*string)
                             : number                 ? std::optional<std::string>(lenient_text)
                                                      : std::nullopt),
           "lenient_optional_text gives non-empty texts and numbers' texts");
    expect(json::read_lenient_cursor(value) == optional_text, "a cursor reads as an optional text");

    // None stands for a value without an integer, such as "12x", null or an array. The optional
    // readers must return it as none, the plain ones as 0.
    const std::optional<std::int64_t> integer = text     ? integer_of_text(*string)
                                                : number ? std::optional(integer_of_number(value))
                                                         : std::nullopt;
    expect(json::lenient_integer(value) == integer.value_or(0), "lenient_integer by the rules",
           [&] { return value.dump(); });
    expect(json::lenient_optional_integer(value) == integer,
           "lenient_optional_integer by the rules", [&] { return value.dump(); });
    expect(json::read_lenient_count(value) == integer.value_or(0),
           "read_lenient_count by the rules");
    // Booleans matter only to the two int readers, which take them as 1 and 0. For the integer
    // readers above, true has no integer.
    const bool boolean = value.is_boolean();
    const bool truth = boolean && value.get<bool>();
    expect(json::read_lenient_int(value) == (boolean ? (truth ? 1 : 0) : integer.value_or(0)),
           "read_lenient_int by the rules");
    expect(json::read_lenient_optional_int(value) ==
               (boolean ? std::optional<std::int64_t>(truth ? 1 : 0) : integer),
           "read_lenient_optional_int by the rules");

    // A text must match exactly, without trimming: " 1" reads as the integer 1 but its flag is
    // false. The text "2" is false too, while the number 2 is true.
    const bool flag = boolean  ? truth
                      : number ? !is_zero(value)
                      : text   ? (*string == "1" || *string == "true")
                               : false;
    expect(json::lenient_flag(value) == flag && json::read_lenient_bool(value) == flag,
           "the flags by the rules");

    // An array keeps its strings in order and drops other elements. A text is itself read as JSON
    // for a list of strings, and a failed read gives an empty list.
    std::vector<std::string> list;
    if (value.is_array()) {
        for (const auto& element : value) {
            if (element.is_string()) {
                list.push_back(element.get<std::string>());
            }
        }
    } else if (text) {
        list = json::read<std::vector<std::string>>(*string).value_or(std::vector<std::string>{});
    }
    expect(json::lenient_text_list(value) == list, "lenient_text_list by the rules");
}

// Iterating an object yields its members' values, so keys are not checked.
void check_all(const nlohmann::json& value) {
    check_value(value);
    if (value.is_structured()) {
        for (const auto& child : value) {
            check_all(child);
        }
    }
}

} // namespace
} // namespace zuv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    // The nesting limit of 64 also bounds the recursion of check_all.
    const auto value = json::parse_value(fuzz::input_text(data, size), json::relaxed(64));
    // A relaxed text can read without error and still hold no value, which shows as a discarded
    // one; there is nothing to check then.
    if (value && !value->is_discarded()) {
        fuzz::check_all(*value);
    }
    return 0;
}
