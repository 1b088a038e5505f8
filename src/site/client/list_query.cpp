/*
 * Builds a list command's query in two steps: the non-empty pairs become encoded pieces, which are
 * then joined behind a "?".
 */
#include "site/client/list_query.hpp"

namespace zuv::site {
namespace {

bool is_unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

std::string percent_encode(std::string_view text) {
    constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // A signed char from 0x80 up would shift to a negative index into hex. The byte 0xC3 gives
        // the digits 12 and 3, so "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (is_unreserved(c)) {
            out += ch;
            continue;
        }
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 0x0F];
    }
    return out;
}

std::vector<std::string> encode_query_pairs(const std::vector<QueryPair>& pairs) {
    std::vector<std::string> pieces;
    for (const auto& [key, value] : pairs) {
        if (value.empty()) {
            continue;
        }
        // The key goes in unencoded, so callers must pass one that needs no encoding.
        std::string piece(key);
        piece += '=';
        piece += percent_encode(value);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::string build_list_query(const std::vector<QueryPair>& pairs) {
    std::string query;
    for (const std::string& piece : encode_query_pairs(pairs)) {
        // The query is empty only before the first piece: q="a b", x="", p="2" gives
        // "?q=a%20b&p=2".
        query += query.empty() ? '?' : '&';
        query += piece;
    }
    return query;
}

} // namespace zuv::site
