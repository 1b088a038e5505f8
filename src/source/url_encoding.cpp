#include "source/url_encoding.hpp"

#include "url/percent_encode.hpp"

namespace zuv::source {
namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

void append_escaped(std::string& out, unsigned char byte) {
    out += '%';
    out += hex_digits[byte >> 4];
    out += hex_digits[byte & 0x0F];
}

bool form_safe(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '-' || c == '.' || c == '_';
}

} // namespace

void append_path_segment(std::string& out, std::string_view segment) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= segment.size(); ++i) {
        const bool separator =
            i < segment.size() && (segment[i] == '/' || segment[i] == '%' || segment[i] == '\\');
        if (i == segment.size() || separator) {
            url::append_percent_encoded(out, segment.substr(start, i - start),
                                        url::EncodeSet::path);
            if (separator) {
                append_escaped(out, static_cast<unsigned char>(segment[i]));
            }
            start = i + 1;
        }
    }
}

void append_form_encoded(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (form_safe(byte)) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            append_escaped(out, byte);
        }
    }
}

} // namespace zuv::source
