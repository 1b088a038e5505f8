/*
 * Escapes the bytes of a text that belong to the chosen set and appends the result. The membership
 * test goes from what all sets share to what each adds. No set holds "%", so an existing "%2F"
 * passes through unchanged.
 */
#include "url/percent_encode.hpp"

namespace zuv::url {
namespace {

bool in_set(unsigned char c, EncodeSet set) {
    // Every set takes these bytes, so "é" in UTF-8 becomes "%C3%A9" whichever is chosen.
    if (c < 0x20 || c >= 0x7F) {
        return true;
    }
    // These two sets end here, which is why a space stays as it is in them.
    if (set == EncodeSet::opaque_host || set == EncodeSet::c0_control) {
        return false;
    }
    if (c == ' ' || c == '"' || c == '<' || c == '>') {
        return true;
    }
    switch (set) {
    case EncodeSet::fragment:
        return c == '`';
    case EncodeSet::query:
        return c == '#' || c == '\'';
    case EncodeSet::plain_query:
        return c == '#';
    case EncodeSet::path:
        return std::string_view("#?^`{}").find(static_cast<char>(c)) != std::string_view::npos;
    case EncodeSet::userinfo:
        return std::string_view("#?^`{}/:;=@[\\]|").find(static_cast<char>(c)) !=
               std::string_view::npos;
    case EncodeSet::c0_control:
    case EncodeSet::opaque_host:
        break;
    }
    return false;
}

} // namespace

void append_percent_encoded(std::string& out, std::string_view text, EncodeSet set) {
    constexpr char hex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (in_set(c, set)) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        } else {
            out += ch;
        }
    }
}

} // namespace zuv::url
