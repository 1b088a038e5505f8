/*
 * Reads and writes IPv4 hosts in their numeric forms. The host is split at its dots, each label is
 * parsed in the radix its prefix names, and the numbers are added up into one 32-bit address with
 * the first label in the highest byte. The test for a numeric last label shares the splitting and
 * number parsing, but also accepts digits that do not parse.
 */
#include "url/ipv4_host.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <fmt/format.h>

namespace zuv::url {
namespace {

// Gives at least one label, an empty one for an empty host, so callers may use back() without a
// check.
std::vector<std::string_view> split_labels(std::string_view host) {
    std::vector<std::string_view> labels;
    for (;;) {
        const std::size_t dot = host.find('.');
        labels.push_back(host.substr(0, dot));
        if (dot == std::string_view::npos) {
            return labels;
        }
        host.remove_prefix(dot + 1);
    }
}

int digit_value(char c, int radix) {
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < radix ? value : -1;
}

// One number of an IPv4 host; values past 2^32 are clamped, which every caller refuses anyway.
std::optional<std::uint64_t> parse_number(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // A lone "0" stays decimal, while "0x" with nothing after it runs no loop below and gives 0.
    int radix = 10;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        radix = 16;
        text.remove_prefix(2);
    } else if (text.size() >= 2 && text[0] == '0') {
        radix = 8;
        text.remove_prefix(1);
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = digit_value(c, radix);
        if (digit < 0) {
            return std::nullopt;
        }
        // The clamp at 2^33 keeps the next multiplication far from overflowing 64 bits, and a
        // clamped value stays clamped, above every limit that parse_ipv4 tests.
        value = std::min<std::uint64_t>(value * static_cast<std::uint64_t>(radix) +
                                            static_cast<std::uint64_t>(digit),
                                        std::uint64_t{1} << 33);
    }
    return value;
}

} // namespace

bool ends_in_number(std::string_view host) {
    std::vector<std::string_view> labels = split_labels(host);
    if (labels.back().empty()) {
        if (labels.size() == 1) {
            return false;
        }
        labels.pop_back();
    }
    const std::string_view last = labels.back();
    // "09" is no octal number, so parse_number refuses it, yet it must count as a number here.
    if (!last.empty() && std::ranges::all_of(last, [](char c) { return c >= '0' && c <= '9'; })) {
        return true;
    }
    return parse_number(last).has_value();
}

std::optional<std::uint32_t> parse_ipv4(std::string_view host) {
    std::vector<std::string_view> labels = split_labels(host);
    if (labels.back().empty() && labels.size() > 1) {
        labels.pop_back();
    }
    if (labels.size() > 4) {
        return std::nullopt;
    }
    std::vector<std::uint64_t> numbers;
    for (const std::string_view label : labels) {
        const auto number = parse_number(label);
        if (!number) {
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        if (numbers[i] > 255) {
            return std::nullopt;
        }
    }
    // With one to four numbers, the last may fill four to one bytes: in "127.1" it has three, so
    // it must be below 2^24.
    const std::size_t rest_bytes = 5 - numbers.size();
    if (numbers.back() >= (std::uint64_t{1} << (8 * rest_bytes))) {
        return std::nullopt;
    }
    std::uint64_t address = numbers.back();
    // For "127.1" this adds 127 << 24 to 1, which is 127.0.0.1.
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        address += numbers[i] << (8 * (3 - i));
    }
    return static_cast<std::uint32_t>(address);
}

std::string format_ipv4(std::uint32_t address) {
    return fmt::format("{}.{}.{}.{}", address >> 24, (address >> 16) & 0xFF, (address >> 8) & 0xFF,
                       address & 0xFF);
}

} // namespace zuv::url
