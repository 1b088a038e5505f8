#pragma once
// What one request to the site is and what comes back: the method, the assembled request, the
// reply as the request core hands it on, and the failure of an exchange that gave no reply.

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

// A request as it is sent: the absolute URL (the base URL, "/" and the path), the headers in
// the order they go out, and the body when there is one.
struct SiteRequest {
    RequestMethod method = RequestMethod::Get;
    std::string url;
    std::vector<HeaderPair> headers;
    std::optional<std::string> body;
};

// The reply: its status, every header whose value is visible ASCII and tabs (names in lower
// case, in the order received) and at most the first 4 MiB of the body. `body_cut` tells that
// more came than that: a reader that must see the whole body (a page it lists from) refuses
// it; a JSON reader needs no flag, as a cut value does not parse.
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

// The most of a reply body that is read; the rest is left unread, and that is no error.
inline constexpr std::size_t reply_body_limit = 4 * 1024 * 1024;

// One entry of a code-to-field table: the form field that a site error code belongs to.
struct CodeField {
    std::string_view code;
    std::string_view field;
};
// The caller's ordered table; the first entry whose code matches decides.
using CodeFieldTable = std::span<const CodeField>;

} // namespace zuv::site
