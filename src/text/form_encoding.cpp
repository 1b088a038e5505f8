/*
 * Builds query text by appending to a string the caller owns, so a query can grow pair by pair
 * without temporary strings.
 */
#include "text/form_encoding.hpp"

namespace zuv::text {
namespace {

bool kept_as_is(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || byte == '*' || byte == '-' || byte == '.' || byte == '_';
}

} // namespace

void append_form_encoded(std::string& out, std::string_view text) {
    static constexpr char hex_digits[] = "0123456789ABCDEF";
    out.reserve(out.size() + text.size());
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and index before the digit
        // table; as unsigned, its halves 12 and 3 give "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if (kept_as_is(byte)) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex_digits[byte >> 4U];
            out += hex_digits[byte & 0x0FU];
        }
    }
}

void append_form_pair(std::string& query, std::string_view key, std::string_view value) {
    if (!query.empty()) {
        query += '&';
    }
    append_form_encoded(query, key);
    query += '=';
    append_form_encoded(query, value);
}

} // namespace zuv::text
