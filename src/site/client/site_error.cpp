/*
 * Builds the site's errors and writes them as JSON for the interface. One table, indexed by the
 * error's kind, holds the written name and the optional members that kind may carry; kind_name and
 * to_json both read it. The make functions fill in the members, and to_json decides which of them
 * go out.
 */
#include "site/client/site_error.hpp"

#include <array>
#include <utility>

namespace zuv::site {
namespace {

// Which optional members each kind writes.
struct KindFields {
    std::string_view name;
    bool code = false;
    bool field = false;
    bool detail = false;
    bool retry_after = false;
    bool status = false;
    bool message = false;
};

// Each row must stand at the numeric value of its kind, because the lookup uses it as an index; a
// row out of place gives another kind's name and members. Flags go by position in KindFields and
// omitted ones are false, so `rateLimited`, with only its fourth flag set, may write just
// `retryAfter`.
constexpr std::array<KindFields, 15> kinds = {{
    {"unauthenticated"},
    {"emailUnverified"},
    {"wrongCredentials"},
    {"forbidden", true, false, true},
    {"validation", true, true, true},
    {"conflict", true, true, true},
    {"paymentRequired", true},
    {"notFound", true},
    {"rateLimited", false, false, false, true},
    {"tooLarge"},
    {"offline"},
    {"timeout"},
    {"unavailable", true, false, false, true},
    {"server", true, false, false, false, true},
    {"internal", true, false, false, false, false, true},
}};

const KindFields& fields_of(SiteErrorKind kind) {
    // The index is not range-checked, so a new kind needs its row and a larger array size.
    return kinds[static_cast<std::size_t>(kind)];
}

} // namespace

std::string_view kind_name(SiteErrorKind kind) {
    return fields_of(kind).name;
}

SiteError site_error(SiteErrorKind kind) {
    SiteError error;
    error.kind = kind;
    return error;
}

SiteError make_validation_error(std::string code, std::string field) {
    SiteError error = site_error(SiteErrorKind::validation);
    error.code = std::move(code);
    error.field = std::move(field);
    return error;
}

SiteError make_bad_response_error(std::uint16_t status) {
    SiteError error = site_error(SiteErrorKind::server);
    error.status = status;
    error.code = "bad-response";
    return error;
}

SiteError make_internal_error(std::string code, std::string message) {
    SiteError error = site_error(SiteErrorKind::internal);
    error.code = std::move(code);
    error.message = std::move(message);
    return error;
}

SiteError wrap_runtime_error(std::string code, std::string message) {
    return make_internal_error(std::move(code), std::move(message));
}

SiteError wrap_json_error(std::string code, std::string message) {
    return make_internal_error(std::move(code), std::move(message));
}

SiteError wrap_url_error(std::string code, std::string message) {
    return make_internal_error(std::move(code), std::move(message));
}

void to_json(nlohmann::json& out, const SiteError& error) {
    const KindFields& fields = fields_of(error.kind);
    out = nlohmann::json::object();
    out["kind"] = fields.name;
    // A member needs both the table's flag and a value: a code set on a `timeout` error is not
    // written, and a `notFound` error without a code has no `code` key rather than null.
    if (fields.code && error.code) {
        out["code"] = *error.code;
    }
    if (fields.field && error.field) {
        out["field"] = *error.field;
    }
    if (fields.detail && error.detail) {
        out["detail"] = *error.detail;
    }
    if (fields.retry_after && error.retryAfter) {
        out["retryAfter"] = *error.retryAfter;
    }
    if (fields.status && error.status) {
        out["status"] = *error.status;
    }
    if (fields.message && error.message) {
        out["message"] = *error.message;
    }
}

} // namespace zuv::site
