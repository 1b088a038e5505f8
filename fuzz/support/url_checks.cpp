/*
 * States what must hold for a URL the parser has accepted, each rule as an expect call.
 * check_serialisation starts from the text alone and parses it again, while check_special_url
 * starts from the parsed fields, walking the path segment by segment and then judging the host by
 * its kind. The serialised text passed to the latter is used only for its messages.
 */
#include "support/url_checks.hpp"

#include "support/check.hpp"
#include "url/ipv4_host.hpp"

namespace zuv::fuzz {
namespace {

// The URL standard's forbidden domain code points among ASCII (every non-ASCII one is gone
// after the domain-to-ASCII step).
bool forbidden_in_domain(unsigned char c) {
    return c <= 0x20 || c == 0x7F ||
           std::string_view("#%/:<>?@[\\]^|").find(static_cast<char>(c)) != std::string_view::npos;
}

// ".", "..", or either with its dots written as "%2e" in either case.
bool is_dot_segment(std::string_view segment) {
    std::string lowered(segment);
    // E is the one letter in the spellings compared, so lowering it is enough: ".%2E" becomes
    // ".%2e" and matches "." followed by "%2e".
    for (char& c : lowered) {
        if (c == 'E') {
            c = 'e';
        }
    }
    for (const std::string_view dot : {".", "%2e"}) {
        if (lowered == dot) {
            return true;
        }
        for (const std::string_view second : {".", "%2e"}) {
            if (lowered == std::string(dot) + std::string(second)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Judges single characters only: an empty text passes, and so does one that begins with a digit,
// so a caller that needs a non-empty scheme must test that itself.
bool is_lower_scheme(std::string_view scheme) {
    for (const char c : scheme) {
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

void check_serialisation(const std::string& serialised) {
    for (const char c : serialised) {
        const auto byte = static_cast<unsigned char>(c);
        expect(byte > 0x20 && byte < 0x7F, "a serialised URL holds only visible ASCII",
               [&] { return serialised; });
    }
    const auto again = url::parse_url(serialised);
    // The result is dereferenced right after this check, so the code relies on expect not
    // returning when its condition is false.
    expect(again.has_value(), "a serialised URL reads as a URL",
           [&] { return serialised + "\n" + (again ? std::string() : again.error()); });
    expect(again->serialize() == serialised, "a serialised URL serialises to itself",
           [&] { return serialised + "\n" + again->serialize(); });
}

void check_special_url(const url::Url& url, const std::string& serialised) {
    std::string_view path = url.path;
    for (;;) {
        const std::size_t slash = path.find('/');
        // On the last segment slash is npos and substr takes the whole rest. The path "/a/../b" is
        // tested as "", "a", ".." and "b", and fails at the third.
        expect(!is_dot_segment(path.substr(0, slash)), "a path holds no dot segment",
               [&] { return serialised; });
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    expect(url.has_host(), "a URL of a special scheme has a host", [&] { return serialised; });
    switch (url.host_kind) {
    case url::HostKind::domain:
        for (const char c : url.host) {
            const auto byte = static_cast<unsigned char>(c);
            expect(byte < 0x80 && !(c >= 'A' && c <= 'Z') && !forbidden_in_domain(byte),
                   "a domain is lower-case ASCII without forbidden code points",
                   [&] { return url.host; });
        }
        expect(!url::ends_in_number(url.host), "a domain does not end in a number",
               [&] { return url.host; });
        break;
    case url::HostKind::ipv4: {
        const auto address = url::parse_ipv4(url.host);
        // Formatting the parsed address must give back the host itself, so a spelling that parses
        // but differs from what format_ipv4 writes fails too.
        expect(address && url::format_ipv4(*address) == url.host,
               "an IPv4 host is in dotted-decimal form", [&] { return url.host; });
        break;
    }
    case url::HostKind::ipv6:
        // The size test comes first so that front and back are not called on an empty host; it
        // also rejects "[]", which has nothing between the brackets.
        expect(url.host.size() > 2 && url.host.front() == '[' && url.host.back() == ']',
               "an IPv6 host is bracketed", [&] { return url.host; });
        break;
    }
}

} // namespace zuv::fuzz
