/*
 * Finds pieces of HTML by plain text search and turns them into plain text. The two search
 * functions cut a value or an element's content out of a fragment; an attribute's value is cleaned
 * at once, while an element's content comes back raw so that a caller can search inside it before
 * cleaning. Cleaning runs three passes in a fixed order: markup out, references decoded, white
 * space collapsed. No state is kept between calls.
 */
#include "site/people/directory/html_text.hpp"

#include <array>
#include <cstdint>

#include "base/percent_decode.hpp"
#include "json/writer.hpp"
#include "text/white_space.hpp"

namespace zuv::site::people {
namespace {

// A reference's ";" stands at most this many bytes after its "&" (a name of 9 at most).
constexpr std::size_t reference_reach = 10;

struct NamedReference {
    std::string_view name;
    std::string_view text;
};

// The names stand without "&" and ";" and are compared exactly, case included.
constexpr std::array<NamedReference, 6> named_references = {{
    {"amp", "&"},
    {"lt", "<"},
    {"gt", ">"},
    {"quot", "\""},
    {"apos", "'"},
    {"nbsp", " "},
}};

bool is_ascii_white_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// The code point of the digits, when there is at least one, each is a digit of the base and
// the value is a Unicode scalar value.
std::optional<char32_t> scalar_value(std::string_view digits, unsigned base) {
    // Without this test "&#;" would run through the loop with no digits and come out as code point
    // 0.
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = hex_digit_value(c);
        // A hex digit is no digit of base 10, so "&#1a;" is refused: "a" has the value 10, which
        // is not below the base.
        if (digit < 0 || digit >= static_cast<int>(base)) {
            return std::nullopt;
        }
        value = value * base + static_cast<unsigned>(digit);
        // Tested after each digit, so the value entering the next multiplication fits 32 bits, and
        // times 16 plus 15 cannot overflow the 64-bit variable however many digits follow.
        if (value > UINT32_MAX) {
            return std::nullopt;
        }
    }
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    return static_cast<char32_t>(value);
}

// Appends what the reference named `name` (the text between "&" and ";") stands for; false
// when it is none of the references read here.
bool append_reference(std::string& out, std::string_view name) {
    for (const NamedReference& reference : named_references) {
        if (name == reference.name) {
            out += reference.text;
            return true;
        }
    }
    if (!name.starts_with('#')) {
        return false;
    }
    // The prefix decides the base and how much is skipped: "#x41" and "#65" both give "A".
    const bool hex = name.starts_with("#x");
    const auto value = scalar_value(name.substr(hex ? 2 : 1), hex ? 16 : 10);
    if (!value) {
        return false;
    }
    json::append_code_point(out, *value);
    return true;
}

// Copies the text between tags and puts nothing in a tag's place: "a<b>c</b>d" becomes "acd".
std::string strip_markup(std::string_view fragment) {
    std::string out;
    out.reserve(fragment.size());
    std::size_t at = 0;
    while (at < fragment.size()) {
        const std::size_t open = fragment.find('<', at);
        out += fragment.substr(at, open == std::string_view::npos ? open : open - at);
        if (open == std::string_view::npos) {
            break;
        }
        const std::size_t close = fragment.find('>', open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        at = close + 1;
    }
    return out;
}

std::string decode_references(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t amp = text.find('&', at);
        if (amp == std::string_view::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, amp - at);
        const std::size_t semicolon = text.find(';', amp + 1);
        // When this is no reference, only the "&" is copied and the search resumes right after it.
        // In "a & b &lt;" the first "&" finds the ";" 7 bytes on, but " b &lt" names nothing;
        // going on behind that "&" still decodes "&lt;", giving "a & b <". Skipping to the ";"
        // would lose it.
        if (semicolon != std::string_view::npos && semicolon - amp <= reference_reach &&
            append_reference(out, text.substr(amp + 1, semicolon - amp - 1))) {
            at = semicolon + 1;
        } else {
            out += '&';
            at = amp + 1;
        }
    }
    return out;
}

std::string collapse_white_space(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const std::string& word : text::split_words(text)) {
        if (!out.empty()) {
            out += ' ';
        }
        out += word;
    }
    return out;
}

} // namespace

std::optional<std::string> html_attribute(std::string_view fragment, std::string_view name) {
    const std::string needle = std::string(name) + "=\"";
    std::size_t match = fragment.find(needle);
    // A hit in the middle of a longer attribute name is passed over and the search goes on, so a
    // later true match is still found.
    while (match != std::string_view::npos && match != 0 &&
           !is_ascii_white_space(fragment[match - 1])) {
        match = fragment.find(needle, match + 1);
    }
    if (match == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t value_start = match + needle.size();
    const std::size_t value_end = fragment.find('"', value_start);
    if (value_end == std::string_view::npos) {
        return std::nullopt;
    }
    return clean_html_text(fragment.substr(value_start, value_end - value_start));
}

std::optional<std::string_view>
html_element_text(std::string_view fragment, std::string_view opening, std::string_view closing) {
    // The opening may stop before its tag's ">", so further attributes do not matter: `<p
    // class="x"` finds "hi" in `<p class="x" id="1">hi</p>`. The result is a view into the
    // fragment and must not outlive the fragment's text.
    const std::size_t open = fragment.find(opening);
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t tag_end = fragment.find('>', open);
    if (tag_end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t close = fragment.find(closing, tag_end + 1);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return fragment.substr(tag_end + 1, close - tag_end - 1);
}

std::string clean_html_text(std::string_view fragment) {
    // The order matters. Tags go before references are decoded, so "&lt;b&gt;" ends as the text
    // "<b>" and is not removed as markup. White space comes last, so spaces that came from
    // references are collapsed too.
    return collapse_white_space(decode_references(strip_markup(fragment)));
}

} // namespace zuv::site::people
