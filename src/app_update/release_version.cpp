/*
 * Reads version texts into `ReleaseVersion`, writes them back and puts them in a total order.
 * Parsing peels the text from the right: build metadata, then pre-release, then the three numbers,
 * and one bad part fails the whole. Ordering runs the other way, from the numbers to the
 * pre-release to the build, with one comparison serving both identifier lists. Identifiers are
 * kept as text, so leading zeros in a build survive being written back.
 */
#include "app_update/release_version.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <system_error>
#include <tuple>

#include "app_update/unicode_text.hpp"

namespace zuv::app_update {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_identifier_char(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

bool is_numeric(std::string_view identifier) {
    return !identifier.empty() && std::ranges::all_of(identifier, is_digit);
}

// "0" or digits without a leading zero, within 64 bits.
std::optional<std::uint64_t> parse_number(std::string_view text) {
    // "0" passes and "01" does not. 18446744073709551616 also passes here, but it is one above the
    // 64-bit maximum, so `from_chars` reports an error below.
    if (!is_numeric(text) || (text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Dot-separated, non-empty identifiers of [0-9A-Za-z-]; in a pre-release a numeric identifier
// has no leading zero.
std::optional<std::vector<std::string>> parse_identifiers(std::string_view text,
                                                          bool numeric_without_leading_zero) {
    std::vector<std::string> identifiers;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view identifier = text.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Empty identifiers come from an empty text, a doubled dot or a trailing one, so "1.2.3+",
        // "1.2.3-a..b" and "1.2.3-a." all fail.
        if (identifier.empty() || !std::ranges::all_of(identifier, is_identifier_char)) {
            return std::nullopt;
        }
        // With the flag set, "0" and "01a" pass while "01" fails. Build metadata is parsed without
        // the flag, so "+001" is accepted.
        if (numeric_without_leading_zero && is_numeric(identifier) && identifier.size() > 1 &&
            identifier.front() == '0') {
            return std::nullopt;
        }
        identifiers.emplace_back(identifier);
        if (dot == std::string_view::npos) {
            return identifiers;
        }
        start = dot + 1;
    }
}

// Numeric identifiers by value (any length), then by their text, so that only identical texts
// are equal; numeric below alphanumeric; alphanumeric ones by ASCII.
std::strong_ordering compare_identifier(std::string_view a, std::string_view b) {
    const bool a_numeric = is_numeric(a);
    const bool b_numeric = is_numeric(b);
    if (a_numeric && b_numeric) {
        // For zeros alone the search gives npos, which `min` turns into the size, so "0" and "00"
        // both become an empty value.
        const std::string_view a_value = a.substr(std::min(a.find_first_not_of('0'), a.size()));
        const std::string_view b_value = b.substr(std::min(b.find_first_not_of('0'), b.size()));
        // Without leading zeros the longer run of digits is the larger number: "10" beats "9"
        // although its text sorts first. Nothing is converted, so long identifiers cannot
        // overflow.
        if (const auto by_length = a_value.size() <=> b_value.size(); by_length != 0) {
            return by_length;
        }
        if (const auto by_value = a_value <=> b_value; by_value != 0) {
            return by_value;
        }
        // The values are equal here, so only the count of leading zeros can differ: "007" ranks
        // above "7".
        if (const auto by_text_length = a.size() <=> b.size(); by_text_length != 0) {
            return by_text_length;
        }
        return a <=> b;
    }
    if (a_numeric != b_numeric) {
        return a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    return a <=> b;
}

std::strong_ordering compare_identifiers(const std::vector<std::string>& a,
                                         const std::vector<std::string>& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (const auto order = compare_identifier(a[i], b[i]); order != 0) {
            return order;
        }
    }
    // All shared positions were equal, so length decides: "alpha" ranks below "alpha.1", and an
    // empty list below a non-empty one.
    return a.size() <=> b.size();
}

std::string joined(const std::vector<std::string>& identifiers) {
    std::string text;
    for (const std::string& identifier : identifiers) {
        // This way of placing dots relies on the identifiers being non-empty, as parsing ensures.
        if (!text.empty()) {
            text += '.';
        }
        text += identifier;
    }
    return text;
}

} // namespace

std::string ReleaseVersion::text() const {
    std::string result =
        std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    if (!preRelease.empty()) {
        result += "-" + joined(preRelease);
    }
    if (!build.empty()) {
        result += "+" + joined(build);
    }
    return result;
}

std::strong_ordering operator<=>(const ReleaseVersion& a, const ReleaseVersion& b) {
    if (const auto order =
            std::tie(a.major, a.minor, a.patch) <=> std::tie(b.major, b.minor, b.patch);
        order != 0) {
        return order;
    }
    // A pre-release ranks below the same version without one.
    if (a.preRelease.empty() != b.preRelease.empty()) {
        // Must be settled before the lists are compared, since that would rank the empty list
        // lowest and put 1.0.0 below 1.0.0-rc.
        return a.preRelease.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
    }
    if (const auto order = compare_identifiers(a.preRelease, b.preRelease); order != 0) {
        return order;
    }
    // No build metadata ranks below any.
    return compare_identifiers(a.build, b.build);
}

std::optional<ReleaseVersion> parse_release_version(std::string_view text) {
    std::string_view rest = trim_white_space(text);
    while (!rest.empty() && rest.front() == 'v') {
        rest.remove_prefix(1);
    }
    ReleaseVersion version;
    // The build is cut off first because it may contain hyphens: in "1.0.0+a-b", looking for "-"
    // first would find a pre-release that is not there.
    if (const std::size_t plus = rest.find('+'); plus != std::string_view::npos) {
        auto build = parse_identifiers(rest.substr(plus + 1), false);
        if (!build) {
            return std::nullopt;
        }
        version.build = std::move(*build);
        rest = rest.substr(0, plus);
    }
    // Only the first hyphen separates; later ones belong to identifiers, so "1.0.0-a-b" has the
    // single identifier "a-b".
    if (const std::size_t hyphen = rest.find('-'); hyphen != std::string_view::npos) {
        auto pre_release = parse_identifiers(rest.substr(hyphen + 1), true);
        if (!pre_release) {
            return std::nullopt;
        }
        version.preRelease = std::move(*pre_release);
        rest = rest.substr(0, hyphen);
    }
    std::uint64_t* const parts[] = {&version.major, &version.minor, &version.patch};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t dot = rest.find('.');
        if ((i < 2) == (dot == std::string_view::npos)) {
            return std::nullopt;
        }
        const auto number = parse_number(rest.substr(0, dot));
        if (!number) {
            return std::nullopt;
        }
        *parts[i] = *number;
        rest = i < 2 ? rest.substr(dot + 1) : std::string_view{};
    }
    return version;
}

} // namespace zuv::app_update
