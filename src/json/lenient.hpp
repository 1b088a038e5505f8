#pragma once
// Lenient field readers: they take whatever JSON value stands at a field and convert it, never
// failing on a well-formed value. Two families look alike but differ in details (the site
// people and message replies; the site discussions and community management), so each
// behaviour has its own function under the name its record rules use; call the one they name.
// In a record table they are fields made with `with_reader` (record.hpp):
//
//   with_reader("votes", &Topic::votes, zuv::json::read_lenient_count)
//
// A missing key leaves the member at its initial value (the Part's default); a present key,
// null included, goes through the reader.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace zuv::json {

// ---- site people and message replies ----
// string: unchanged (also empty); number: its decimal text (the writer's form); else "".
std::string lenient_text(const nlohmann::json& value);
// non-empty string: unchanged (not trimmed); number: its decimal text; everything else absent.
std::optional<std::string> lenient_optional_text(const nlohmann::json& value);
// string: trimmed of Unicode white space, then [+-]digits within i64, else 0; number: the
// integer rule (i64 as is, larger non-negative integers i64 max, fractions/exponents truncated
// toward zero and saturated); true, false, null, array, object: 0.
std::int64_t lenient_integer(const nlohmann::json& value);
// as lenient_integer, but absent where it gives 0 for a text that does not read, and absent for
// booleans, null, arrays and objects.
std::optional<std::int64_t> lenient_optional_integer(const nlohmann::json& value);
// string: true only for exactly "1" or "true"; number: true when not zero; boolean: itself;
// null, array, object: false.
bool lenient_flag(const nlohmann::json& value);
// array: its string elements in order (others dropped); string: its content read as a JSON
// array of strings (white space around it allowed), anything else in it gives the empty list;
// every other value: the empty list.
std::vector<std::string> lenient_text_list(const nlohmann::json& value);
// A time value: milliseconds since 1970-01-01T00:00:00 UTC, or absent. String: trimmed; a
// [+-]digits text within i64 is taken as it is, any other text through parse_date_time;
// number: the integer rule; true, false, null, array, object: absent.
std::optional<std::int64_t> lenient_time(const nlohmann::json& value);
// A date-time text "Y-M-DTh:m[:s][.fff][offset]" as milliseconds since 1970-01-01T00:00:00
// UTC, or none. The offset is "Z" (repeated or not), or "+"/"-" with hh, hhmm or hh:mm, and is
// subtracted; without one the text is UTC. Month 1 to 12, day 1 to 31; the day is not held
// to its month and the clock fields not to their ranges, the count runs on (31 February is 2
// March). An unreadable second counts as 0; digits of the fraction past the third are
// dropped. A count beyond the signed 64-bit range gives none.
std::optional<std::int64_t> parse_date_time(std::string_view text);

// ---- site discussions and community management ----
// true/false: themselves; number: false when zero (0, -0, 0.0, 0e5), else true; string: true
// only for exactly "1" or "true" (not trimmed); null, array, object: false.
bool read_lenient_bool(const nlohmann::json& value);
// the integer and text rules below; true and false both give 0; text that does not
// read, null, array, object: 0.
std::int64_t read_lenient_count(const nlohmann::json& value);
// as read_lenient_count, but true gives 1.
std::int64_t read_lenient_int(const nlohmann::json& value);
// true 1, false 0; number: the integer rule; string: the text rule, none when it does not read;
// null, array, object: none.
std::optional<std::int64_t> read_lenient_optional_int(const nlohmann::json& value);
// non-empty string: unchanged (not trimmed); number: its decimal text as the writer prints it;
// empty string, booleans, null, array, object: none.
std::optional<std::string> read_lenient_cursor(const nlohmann::json& value);

// The names the community management records use. The count and the optional count are the
// two readers above (a fraction cut toward zero, a text only as a whole number, true and false
// 1 and 0); the flag and the cursor text are those of the people readers.
std::int64_t lenient_count(const nlohmann::json& value);
std::optional<std::int64_t> lenient_optional_count(const nlohmann::json& value);
bool read_lenient_flag(const nlohmann::json& value);
std::optional<std::string> read_lenient_text(const nlohmann::json& value);
// object: each key with its value read by lenient_count, in ascending byte order of the keys
// (a repeated key keeps its later value, as the value was read); every other value: empty.
std::map<std::string, std::int64_t> lenient_count_map(const nlohmann::json& value);
// array: one row per element, an array element giving its entries by lenient_count and any
// other element an empty row; every other value: no rows.
std::vector<std::vector<std::int64_t>> lenient_count_grid(const nlohmann::json& value);

// ---- site official content ----
// The readers of the official news, picks, publishers and follows. Every double is clamped to
// the signed 64-bit range before it is converted.
// null, booleans, arrays, objects: none. An integer as it is (above i64 max: i64 max); a
// fraction or exponent rounded half away from zero (2.5 → 3, -2.5 → -3), then clamped. A
// string: trimmed of Unicode white space and read as a decimal float ([+-], digits, fraction,
// exponent, or inf/infinity/nan in any letter case), rounded and clamped as a number (nan 0);
// a string that does not read ("12abc", "1,5", ""): none.
std::optional<std::int64_t> read_lenient_integer(const nlohmann::json& value);
// read_lenient_integer with 0 for none.
std::int64_t read_lenient_integer_or_zero(const nlohmann::json& value);
// lenient_text_list under the name the official records use.
std::vector<std::string> read_lenient_text_list(const nlohmann::json& value);
// read_lenient_integer when the full value lies in 1 to 999, else none.
std::optional<std::uint32_t> read_next_page_number(const nlohmann::json& value);
// The string rules of read_lenient_text, read_lenient_flag, read_lenient_integer and
// read_lenient_text_list, for a reader that has a string's text at hand without a generic
// value (the official pages are read straight from the reply's tokens).
std::optional<std::string> lenient_text_of_string(std::string_view text);
bool lenient_flag_of_string(std::string_view text);
std::optional<std::int64_t> lenient_integer_of_string(std::string_view text);
std::vector<std::string> lenient_text_list_of_string(std::string_view text);

// ---- shared pieces ----
// The integer rule of both families for a JSON number (see above).
std::int64_t saturating_integer(const nlohmann::json& number);
// The text rule of both families: trimmed of Unicode White_Space, an optional sign, one or more
// ASCII digits, within the signed 64-bit range; none otherwise.
std::optional<std::int64_t> parse_lenient_integer_text(std::string_view text);

} // namespace zuv::json
