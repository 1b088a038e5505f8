#pragma once
// The error of every site command, answered to the page as a JSON object tagged "kind" with
// the fields of its kind (an absent optional field is left out, never null), and the
// constructors that the request core, the record readers and the commands build it with.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zuv::site {

enum class SiteErrorKind : std::uint8_t {
    unauthenticated,
    emailUnverified,
    wrongCredentials,
    forbidden,       // code, detail?
    validation,      // code, field?, detail?
    conflict,        // code, field?, detail?
    paymentRequired, // code
    notFound,        // code
    rateLimited,     // retryAfter
    tooLarge,
    offline,
    timeout,
    unavailable, // code, retryAfter?
    server,      // status, code?
    internal,    // code, message
};

// The kind's name as written in "kind".
std::string_view kind_name(SiteErrorKind kind);

struct SiteError {
    SiteErrorKind kind = SiteErrorKind::internal;
    std::optional<std::string> code;
    std::optional<std::string> field;
    std::optional<nlohmann::json> detail;
    std::optional<std::uint64_t> retryAfter; // seconds
    std::optional<std::uint16_t> status;     // HTTP status
    std::optional<std::string> message;

    bool operator==(const SiteError&) const = default;
};

// A kind without fields: unauthenticated, emailUnverified, wrongCredentials, tooLarge,
// offline, timeout.
SiteError site_error(SiteErrorKind kind);

// `validation` {code, field} without detail: the argument checks of the commands.
SiteError make_validation_error(std::string code, std::string field);

// `server` {status, code "bad-response"}: a 2xx reply whose body is not what the caller reads.
SiteError make_bad_response_error(std::uint16_t status);

// `internal` {code, message}.
SiteError make_internal_error(std::string code, std::string message);

// `internal` {code, message}: a failure that is not the site's, with the failure's own text,
// such as a command job that did not complete (code "task").
SiteError wrap_runtime_error(std::string code, std::string message);

// `internal` {code, message}: a JSON encoding failure (code "encode": a request body).
SiteError wrap_json_error(std::string code, std::string message);

// `internal` {code, message}: a URL that does not parse (code "url").
SiteError wrap_url_error(std::string code, std::string message);

// The JSON object: "kind" and the fields that the kind carries and that are set.
void to_json(nlohmann::json& out, const SiteError& error);

} // namespace zuv::site
