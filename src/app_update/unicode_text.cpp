/*
 * Cuts UTF-8 text after a number of scalar values without splitting a multi-byte sequence.
 */
#include "app_update/unicode_text.hpp"

#include <cstdint>

#include <unicode/utf8.h>

namespace zuv::app_update {
namespace {

const std::uint8_t* bytes_of(std::string_view text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

} // namespace

std::string_view first_scalar_values(std::string_view text, std::size_t count) {
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t end = 0;
    for (std::size_t taken = 0; taken < count && end < length; ++taken) {
        UChar32 c = 0;
        // Moves `end` past one whole sequence; an ill-formed one also counts as one step, so the
        // loop always advances.
        U8_NEXT(bytes_of(text), end, length, c);
    }
    return text.substr(0, static_cast<std::size_t>(end));
}

} // namespace zuv::app_update
