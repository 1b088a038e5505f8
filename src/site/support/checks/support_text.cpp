/*
 * Cleans and recognises the texts of a ticket, without keeping state between calls.
 * check_support_text strips a text before measuring it, and contains_card_number gathers digit
 * runs that passes_luhn then sums. The card scan does not strip anything itself, so a caller that
 * wants invisible characters ignored must pass it the cleaned text.
 */
#include "site/support/checks/support_text.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include <unicode/utf8.h>

#include "site/client/text_checks.hpp"

namespace zuv::site::support {
namespace {

// Inclusive ranges of the invisible code points.
constexpr auto invisible_ranges = std::to_array<std::pair<char32_t, char32_t>>({
    {0x0000, 0x0008},
    {0x000B, 0x000C},
    {0x000E, 0x001F},
    {0x007F, 0x009F},
    {0x00AD, 0x00AD},
    {0x061C, 0x061C},
    {0x115F, 0x1160},
    {0x180E, 0x180E},
    {0x200B, 0x200B},
    {0x200E, 0x200F},
    {0x2028, 0x2029},
    {0x202A, 0x202E},
    {0x2060, 0x2060},
    {0x2066, 0x2069},
    {0x3164, 0x3164},
    {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0},
});

// Both ends of a range count as inside. The zero-width joiners, 0x200C and 0x200D, fall between
// two ranges and so are kept.
bool is_invisible(char32_t c) {
    return std::ranges::any_of(
        invisible_ranges, [c](const auto& range) { return c >= range.first && c <= range.second; });
}

constexpr std::size_t transaction_minimum = 3;
constexpr std::size_t transaction_maximum = 64;
constexpr std::size_t card_minimum = 13;
constexpr std::size_t card_maximum = 19;

// Compares bytes directly, so neither the locale nor a negative char matters. passes_luhn relies
// on it, as it subtracts '0' without a check.
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_reference_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_digit(c) || c == '-' || c == '_';
}

// From the last digit backwards every second one doubled, 9 taken off above 9.
bool passes_luhn(std::string_view digits) {
    // Example: for "18" the 8 counts as it is and the 1 doubled gives 2, so the sum is 10 and the
    // digits pass.
    unsigned sum = 0;
    bool doubled = false;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        unsigned value = static_cast<unsigned>(*it - '0');
        if (doubled) {
            value *= 2;
            // A doubled 7 is 14 and counts as 5, the sum of its two digits.
            value -= value > 9 ? 9 : 0;
        }
        sum += value;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

} // namespace

std::string strip_invisible_characters(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::string out;
    out.reserve(text.size());
    for (std::int32_t offset = 0; offset < length;) {
        const std::int32_t start = offset;
        UChar32 c = 0;
        // Moves offset past one code point, or past an ill-formed part with c set negative, so the
        // bytes from start to offset are the piece to keep or drop.
        U8_NEXT(bytes, offset, length, c);
        // An ill-formed part (c < 0) is kept as it is.
        if (c < 0 || !is_invisible(static_cast<char32_t>(c))) {
            out.append(text.substr(static_cast<std::size_t>(start),
                                   static_cast<std::size_t>(offset - start)));
        }
    }
    return out;
}

std::expected<std::string, SiteError> check_support_text(std::string_view text, std::size_t minimum,
                                                         std::size_t maximum,
                                                         std::string_view field) {
    // Stripping comes first so that invisible characters do not count towards the minimum or the
    // maximum.
    return check_text_length(strip_invisible_characters(text), minimum, maximum, field);
}

bool check_transaction_id(std::string_view text) {
    // The lower bound also refuses empty text, for which all_of would be true.
    return text.size() >= transaction_minimum && text.size() <= transaction_maximum &&
           std::ranges::all_of(text, is_reference_byte);
}

bool contains_card_number(std::string_view text) {
    std::string run;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!is_digit(text[at])) {
            ++at;
            continue;
        }
        // Starts the run afresh. It holds digits without their separators, so its size is the
        // digit count, while next follows the place in the text.
        run.assign(1, text[at]);
        std::size_t next = at + 1; // the character the run looks at
        while (run.size() < card_maximum) {
            if (next < text.size() && is_digit(text[next])) {
                run += text[next];
                next += 1;
            } else if (next + 1 < text.size() && (text[next] == ' ' || text[next] == '-') &&
                       is_digit(text[next + 1])) {
                // Takes the separator and the digit after it in one step. In "12 34" the space is
                // passed and 3 joins the run; with two spaces the run ends at 2.
                run += text[next + 1];
                next += 2;
            } else {
                break;
            }
        }
        if (run.size() < card_minimum) {
            at += 1;
            continue;
        }
        if (passes_luhn(run)) {
            return true;
        }
        // Here next stands just after the last digit taken, so the scan moves on by at least 13
        // characters.
        at = next;
    }
    return false;
}

} // namespace zuv::site::support
