#pragma once
// What one request to the site is and what comes back: the method, the assembled request, the
// reply as the request core hands it on, and the failure of an exchange that gave no reply.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zuv::site {

enum class RequestMethod : std::uint8_t { Get, Post, Delete };

// One header as (name, value) texts.
struct HeaderPair {
    std::string name;
    std::string value;

    bool operator==(const HeaderPair&) const = default;
};

// The most of a reply body that is read; the rest is left unread, and that is no error.
inline constexpr std::size_t reply_body_limit = 4 * 1024 * 1024;

// A request as it is sent: the absolute URL (the base URL, "/" and the path), the headers in
// the order they go out, the body when there is one, and the most of the reply's body to read
// (at most reply_body_limit).
struct SiteRequest {
    RequestMethod method = RequestMethod::Get;
    std::string url;
    std::vector<HeaderPair> headers;
    std::optional<std::string> body;
    std::size_t reply_limit = reply_body_limit;
};

// The reply: its status, every header whose value is visible ASCII and tabs (names in lower
// case, in the order received) and at most the first reply_limit bytes of the body (4 MiB
// unless the request asked for less). `body_cut` tells that more came than that: a reader that must
// see the whole body (a page it lists from) refuses it; a JSON reader needs no flag, as a cut value
// does not parse.
struct SiteResponse {
    std::uint16_t status = 0;
    std::vector<HeaderPair> headers;
    std::string body;
    bool body_cut = false;
};

// No complete reply came; `timedOut` when a time-out caused it.
struct TransportFailure {
    bool timedOut = false;
};

// One entry of a code-to-field table: the form field that a site error code belongs to.
struct CodeField {
    std::string_view code;
    std::string_view field;
};
// The caller's ordered table; the first entry whose code matches decides.
using CodeFieldTable = std::span<const CodeField>;

} // namespace zuv::site
