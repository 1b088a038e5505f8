#include "site/people/directory/profile_link.hpp"

#include <algorithm>
#include <array>

#include "site/client/text_checks.hpp"
#include "site/people/checks.hpp"
#include "text/utf8_sequence.hpp"
#include "text/white_space.hpp"

namespace zuv::site::people {
namespace {

constexpr std::array<std::string_view, 2> profile_prefixes = {"/u/", "/dev/"};
constexpr std::size_t mate_maximum = 40;

int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "%" and two hexadecimal digits become that byte; any other "%" stays.
std::string percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hex_value(text[i + 1]);
            const int low = hex_value(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

std::optional<std::string> profile_key_from_link(std::string_view link, std::string_view base_url) {
    std::string_view rest = text::trim_white_space(link);
    if (!base_url.empty() && rest.starts_with(base_url)) {
        rest.remove_prefix(base_url.size());
    }
    const auto* prefix = std::ranges::find_if(
        profile_prefixes, [&](std::string_view candidate) { return rest.starts_with(candidate); });
    if (prefix == profile_prefixes.end()) {
        return std::nullopt;
    }
    rest.remove_prefix(prefix->size());
    rest = rest.substr(0, rest.find_first_of("/?#"));
    std::string segment = percent_decode(rest);
    if (!text::is_well_formed_utf8(segment)) {
        return std::nullopt;
    }
    if (is_user_id(segment) || is_handle(lower_case(segment))) {
        return segment;
    }
    return std::nullopt;
}

bool is_mate_form(std::string_view text) {
    return !text.empty() && text.size() <= mate_maximum && std::ranges::all_of(text, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

} // namespace zuv::site::people
