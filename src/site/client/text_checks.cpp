/*
 * Turns raw text arguments of site commands into the form that is sent, or into an error naming
 * the field. The checks look at a trimmed view of the caller's text and copy only an accepted part
 * into the result, so a caller must go on with the returned string and not with its input. The
 * community checks are layers over check_identifier, which alone decides what passes.
 */
#include "site/client/text_checks.hpp"

#include <algorithm>
#include <cstdint>

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace zuv::site {
namespace {

constexpr std::size_t identifier_limit = 120;
constexpr std::size_t cursor_limit = 16;
constexpr std::string_view live_prefix = "zuv-live:";

const std::uint8_t* bytes_of(std::string_view text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

// A byte that is not part of well-formed UTF-8 counts as one unit, as its replacement would.
std::size_t utf16_length(std::string_view text) {
    const auto length = static_cast<std::int32_t>(text.size());
    std::size_t units = 0;
    for (std::int32_t offset = 0; offset < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes_of(text), offset, length, c);
        // U8_NEXT moves `offset` past what it read and gives a negative `c` for ill-formed input,
        // which counts as one unit here. A character above U+FFFF needs a surrogate pair: U+1F600
        // is four bytes but two units.
        units += c > 0xFFFF ? 2 : 1;
    }
    return units;
}

bool is_identifier_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

} // namespace

std::string lower_case(std::string_view text) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    // Naming the root locale keeps the result independent of the machine's default; under Turkish
    // rules "I" would become a dotless letter.
    unicode.toLower(icu::Locale::getRoot());
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

std::expected<std::string, SiteError> check_text_length(std::string_view text, std::size_t minimum,
                                                        std::size_t maximum,
                                                        std::string_view field) {
    const std::string_view trimmed = trim_white_space(text);
    const std::size_t units = utf16_length(trimmed);
    // With a minimum of 2, " a " has one unit and is "too-short", while blanks alone have none and
    // are "required". A minimum of 0 lets empty text pass.
    if (units < minimum) {
        return std::unexpected(
            make_validation_error(units == 0 ? "required" : "too-short", std::string(field)));
    }
    if (units > maximum) {
        return std::unexpected(make_validation_error("too-long", std::string(field)));
    }
    return std::string(trimmed);
}

std::expected<std::string, SiteError> check_identifier(std::string_view text,
                                                       std::string_view field) {
    const std::string_view trimmed = trim_white_space(text);
    if (trimmed.empty() || trimmed.size() > identifier_limit ||
        !std::ranges::all_of(trimmed, is_identifier_byte)) {
        return std::unexpected(make_validation_error("gecersiz", std::string(field)));
    }
    return std::string(trimmed);
}

std::expected<std::string, SiteError> check_community_identifier(std::string_view text,
                                                                 std::string_view field) {
    return check_identifier(text, field);
}

std::expected<std::string, SiteError> check_community_id(std::string_view text) {
    auto id = check_community_identifier(text, "community");
    if (id) {
        // Shifting ASCII letters is enough, since check_identifier has let nothing else through
        // that has a case.
        std::ranges::transform(*id, id->begin(), [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        });
    }
    return id;
}

std::expected<std::string, SiteError> check_skill_id(std::string_view text) {
    std::string_view id = trim_white_space(text);
    // The prefix goes before the length is measured, so 9 + 120 = 129 bytes can still pass, while
    // the prefix alone leaves nothing and fails.
    if (id.starts_with(live_prefix)) {
        id.remove_prefix(live_prefix.size());
    }
    if (id.empty() || id.size() > identifier_limit) {
        return std::unexpected(make_validation_error("gecersiz", "skill"));
    }
    return std::string(id);
}

std::expected<std::string, SiteError>
check_before_cursor(const std::optional<std::string>& before) {
    if (!before) {
        return std::string();
    }
    const std::string_view trimmed = trim_white_space(*before);
    // Blank text is a success with an empty string, so it must be caught before the digit test,
    // which an empty range would pass.
    if (trimmed.empty()) {
        return std::string();
    }
    if (trimmed.size() > cursor_limit ||
        !std::ranges::all_of(trimmed, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::unexpected(make_validation_error("gecersiz", "before"));
    }
    return std::string(trimmed);
}

} // namespace zuv::site
