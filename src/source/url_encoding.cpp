/*
 * Escapes text for use as a single URL path segment, handling the bytes that could split or alter
 * it apart from the runs between them, so no escape is encoded twice.
 */
#include "source/url_encoding.hpp"

#include "url/percent_encode.hpp"

namespace zuv::source {
namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

void append_escaped(std::string& out, unsigned char byte) {
    // "/" is 0x2F: the high half gives "2", the low half "F".
    out += '%';
    out += hex_digits[byte >> 4];
    out += hex_digits[byte & 0x0F];
}

} // namespace

void append_path_segment(std::string& out, std::string_view segment) {
    std::size_t start = 0;
    // Runs one step past the end to flush the last run: "a/b" appends "a", "%2F", then "b" at i =
    // 3.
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

} // namespace zuv::source
