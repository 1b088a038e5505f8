#pragma once
// The byte scans a JSON string's text is read with, shared by the reader and the written-form
// check.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/utf8_sequence.hpp"

namespace zuv::json::detail {

// What a scan for the bytes a string's text holds stops at.
enum class Stops : std::uint8_t {
    reading, // the reader's: the quote, a backslash, a control byte or a non-ASCII byte
    writing, // the writer's: a double quote, a backslash or a control byte (UTF-8 passes)
};

#if defined(__SSE2__)
// The stops of a scan of kind `stops` among the sixteen bytes at `at`, one bit a byte (bit k for
// the byte at `at + k`), and which of them are the closing quote.
struct BlockStops {
    std::uint32_t any;
    std::uint32_t quotes;
};

template <Stops stops>
inline BlockStops block_stops(const char* at, char quote) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i low;
    if constexpr (stops == Stops::reading) {
        // Signed, the bytes from 0x80 up are negative: below a space as control bytes are.
        low = _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20));
    } else {
        // Unsigned: a byte is a control byte when the least of it and 0x1F is itself.
        low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes);
    }
    const __m128i quotes = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(quote));
    const __m128i found =
        _mm_or_si128(_mm_or_si128(quotes, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))), low);
    return {static_cast<std::uint32_t>(_mm_movemask_epi8(found)),
            static_cast<std::uint32_t>(_mm_movemask_epi8(quotes))};
}

template <Stops stops>
inline std::uint32_t stops_in_block(const char* at, char quote) {
    return block_stops<stops>(at, quote).any;
}

// The reader's stops in a string's text between double quotes.
inline BlockStops reading_stops_in_block(const char* at) {
    return block_stops<Stops::reading>(at, '"');
}
#endif

// The place of the first byte at or after `from` that a scan of kind `stops` must stop at
// (`quote` is the reader's closing quote; the writer's is always '"'); `n` when there is none.
// Thirty-two, then sixteen bytes at a time with SSE2 (every x86-64 has it), then eight at a time
// (the only blocks where SSE2 is missing), then byte by byte.
template <Stops stops>
inline std::size_t find_stop(const char* data, std::size_t from, std::size_t n, char quote) {
    constexpr bool non_ascii_stops = stops == Stops::reading;
    std::size_t i = from;
#if defined(__SSE2__)
    const auto stops_in = [&](const char* at) { return stops_in_block<stops>(at, quote); };
    // Long texts (descriptions) two blocks a step, one test for both.
    for (; i + 32 <= n; i += 32) {
        const std::uint32_t mask = stops_in(data + i) | (stops_in(data + i + 16) << 16);
        if (mask != 0)
            return i + static_cast<std::size_t>(std::countr_zero(mask));
    }
    for (; i + 16 <= n; i += 16) {
        const std::uint32_t mask = stops_in(data + i);
        if (mask != 0)
            return i + static_cast<std::size_t>(std::countr_zero(mask));
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101ull;
        constexpr std::uint64_t highs = 0x8080808080808080ull;
        // The high bit of each byte that is zero (or below `ones * k` for the control bytes),
        // exact up to the first such byte, which is all the lowest set bit needs.
        const auto zero_bytes = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
        const std::uint64_t quote_bytes = ones * static_cast<unsigned char>(quote);
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, data + i, sizeof w);
            std::uint64_t found = ((w - ones * 0x20) & ~w & highs) | zero_bytes(w ^ quote_bytes) |
                                  zero_bytes(w ^ (ones * '\\'));
            if constexpr (non_ascii_stops)
                found |= w & highs;
            if (found != 0)
                return i + static_cast<std::size_t>(std::countr_zero(found)) / 8;
        }
    }
    for (; i < n; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c == static_cast<unsigned char>(quote) || c == '\\' || c < 0x20 ||
            (non_ascii_stops && c >= 0x80))
            return i;
    }
    return n;
}

// The reader's scan: the string's quote, a backslash, a control character or a non-ASCII byte.
inline std::size_t find_string_stop(const char* data, std::size_t from, std::size_t n, char quote) {
    return find_stop<Stops::reading>(data, from, n, quote);
}

// The writer's scan: the first byte at or after `from` that its string text escapes.
inline std::size_t find_escape(const char* data, std::size_t from, std::size_t n) {
    return find_stop<Stops::writing>(data, from, n, '"');
}

// The length of the well-formed UTF-8 sequence whose lead byte (0x80 or above) is at `at`, or 0:
// the Unicode table of well-formed sequences, as text::utf8_sequence_at reads it.
inline std::size_t sequence_length(const char* data, std::size_t at, std::size_t n) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(data[at + k]); };
    const auto [length, low, high] = text::utf8_lead(byte(0));
    if (length == 0)
        return 0;
    if (n - at < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

} // namespace zuv::json::detail
