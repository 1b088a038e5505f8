/*
 * Converts IPv6 text to eight 16-bit pieces and back. The parser fills pieces from the left,
 * remembers where "::" stood, and at the end moves the pieces after it to the back. A dotted tail
 * goes to a helper that advances the same piece counter. The writer first chooses the zero run to
 * shorten, then prints the pieces around it.
 */
#include "url/ipv6_host.hpp"

#include <utility>

#include <fmt/format.h>

#include "base/percent_decode.hpp"

namespace zuv::url {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The text from `at` to its end as the dotted IPv4 address that fills pieces 6 and 7.
bool read_ipv4_tail(std::string_view text, std::size_t at, Ipv6Address& address,
                    std::size_t& piece) {
    int numbers_seen = 0;
    while (at < text.size()) {
        if (numbers_seen > 0) {
            if (text[at] != '.' || numbers_seen >= 4) {
                return false;
            }
            ++at;
        }
        if (at == text.size() || !is_digit(text[at])) {
            return false;
        }
        // -1 means no digit has been read yet, which tells a lone "0", accepted, from the leading
        // zero of "01".
        int value = -1;
        while (at < text.size() && is_digit(text[at])) {
            const int digit = text[at] - '0';
            if (value == 0) {
                return false; // a leading zero
            }
            value = value < 0 ? digit : value * 10 + digit;
            if (value > 255) {
                return false;
            }
            ++at;
        }
        // Two numbers share a piece, high byte first: 1 and then 2 give 0x0102.
        address[piece] = static_cast<std::uint16_t>(address[piece] * 0x100 + value);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) {
            ++piece;
        }
    }
    return numbers_seen == 4;
}

} // namespace

std::optional<Ipv6Address> parse_ipv6(std::string_view text) {
    Ipv6Address address{};
    std::size_t piece = 0;
    std::optional<std::size_t> compress;
    std::size_t at = 0;
    const auto current = [&] { return at < text.size() ? text[at] : '\0'; };
    if (current() == ':') {
        if (text.size() < 2 || text[1] != ':') {
            return std::nullopt;
        }
        at += 2;
        ++piece;
        // The index of the first piece after the gap; the pieces skipped so far stay zero.
        compress = piece;
    }
    while (at < text.size()) {
        if (piece == 8) {
            return std::nullopt;
        }
        if (current() == ':') {
            // With a second "::" it would be unclear how many zeros each one stands for.
            if (compress) {
                return std::nullopt;
            }
            ++at;
            ++piece;
            compress = piece;
            continue;
        }
        unsigned value = 0;
        std::size_t length = 0;
        while (length < 4 && at < text.size() && hex_digit_value(current()) >= 0) {
            value = value * 0x10 + static_cast<unsigned>(hex_digit_value(current()));
            ++at;
            ++length;
        }
        if (at < text.size() && current() == '.') {
            // The dotted address takes two pieces, so it must start at piece 6 or earlier.
            if (length == 0 || piece > 6) {
                return std::nullopt;
            }
            // The digits just read as hexadecimal belong to the first decimal number, so the
            // helper starts again before them.
            if (!read_ipv4_tail(text, at - length, address, piece)) {
                return std::nullopt;
            }
            at = text.size();
            break;
        }
        if (at < text.size() && current() == ':') {
            ++at;
            // Refuses a single colon at the end, as in "1:"; in "1::" the second colon is still to
            // be read here.
            if (at == text.size()) {
                return std::nullopt;
            }
        } else if (at < text.size()) {
            return std::nullopt;
        }
        address[piece] = static_cast<std::uint16_t>(value);
        ++piece;
    }
    if (compress) {
        // The pieces after the gap swap places with zeros, last one first: "1::2" holds 2 in piece
        // 2 with compress 2 and piece 3, so one swap moves it to piece 7.
        std::size_t swaps = piece - *compress;
        piece = 7;
        while (piece != 0 && swaps > 0) {
            std::swap(address[piece], address[*compress + swaps - 1]);
            --piece;
            --swaps;
        }
    } else if (piece != 8) {
        return std::nullopt;
    }
    return address;
}

std::string format_ipv6(const Ipv6Address& address) {
    // The first longest run of two or more zero pieces is written as "::".
    std::optional<std::size_t> compress;
    // Starting at 1 keeps a lone zero piece from being shortened, and the strict comparison below
    // keeps the first of two equal runs.
    std::size_t longest = 1;
    for (std::size_t i = 0; i < address.size();) {
        std::size_t end = i;
        while (end < address.size() && address[end] == 0) {
            ++end;
        }
        if (end - i > longest) {
            longest = end - i;
            compress = i;
        }
        i = end == i ? i + 1 : end;
    }
    std::string out;
    bool skipping_zeros = false;
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (skipping_zeros && address[i] == 0) {
            continue;
        }
        skipping_zeros = false;
        if (compress == i) {
            // A piece before the run has already written one colon, so one more completes the
            // "::"; at the start both are needed.
            out += i == 0 ? "::" : ":";
            skipping_zeros = true;
            continue;
        }
        out += fmt::format("{:x}", address[i]);
        if (i != 7) {
            out += ':';
        }
    }
    return out;
}

} // namespace zuv::url
