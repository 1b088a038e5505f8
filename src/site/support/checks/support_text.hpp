#pragma once
// The checks of the free texts that go into a support ticket: invisible characters taken out,
// the length measured, payment card numbers and transaction references recognised.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "site/client/site_error.hpp"

namespace zuv::site::support {

// The text without the controls (but tab, line feed and carriage return), the C1 controls, the
// soft hyphen, the Arabic letter mark, the Hangul fillers, the Mongolian vowel separator, the
// zero-width space, the direction marks, embeddings, overrides and isolates, the line and
// paragraph separators, the word joiner and the byte order mark. The zero-width (non-)joiners
// stay. Bytes that are not UTF-8 are kept as they are.
[[nodiscard]] std::string strip_invisible_characters(std::string_view text);

// The text stripped of invisible characters and trimmed, when its UTF-16 length is `minimum`
// to `maximum`; else validation "required" (nothing left), "too-short" or "too-long" on
// `field`.
[[nodiscard]] std::expected<std::string, SiteError> check_support_text(std::string_view text,
                                                                       std::size_t minimum,
                                                                       std::size_t maximum,
                                                                       std::string_view field);

// 3 to 64 bytes, each an ASCII letter, digit, "-" or "_".
[[nodiscard]] bool check_transaction_id(std::string_view text);

// Whether a run of 13 to 19 digits that passes the Luhn check stands in the text. A run takes
// ASCII digits, with at most one space or hyphen between two of them, and ends at 19 digits.
// A run of 12 digits or fewer is not tested and the scan starts again at its second
// character; after a tested run that fails, it goes on where the run ended, so no digit is
// tested twice.
[[nodiscard]] bool contains_card_number(std::string_view text);

} // namespace zuv::site::support
