/*
 * Turns a reply's status, body and headers into one SiteError. The body is parsed once and its
 * code taken out before the switch; the status then picks the kind, with the code deciding between
 * two kinds for 401 and for 403. Validation and conflict errors also get a form field and detail,
 * and the kinds for 429, 502 and 503 look at Retry-After. Parts that a branch does not fill stay
 * as SiteError initialises them.
 */
#include "site/client/error_reply.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

#include "site/client/error_detail.hpp"
#include "site/client/header_text.hpp"
#include "site/client/reply_json.hpp"

namespace zuv::site {
namespace {

// Seconds given for a 429 whose Retry-After is missing or unreadable, so a rateLimited error has a
// delay in either case.
constexpr std::uint64_t default_rate_limit_delay = 60;

// "error" when the body names one (its text, or empty when it is no string); only without an
// "error" member, "status" the same way.
std::string site_code(const nlohmann::json& body) {
    if (!body.is_object()) {
        return {};
    }
    const auto text_of = [](const nlohmann::json& value) {
        return value.is_string() ? value.get<std::string>() : std::string();
    };
    // An "error" member of another type still ends the search: {"error": 5, "status": "x"} gives
    // the empty code, not "x".
    if (const auto error = body.find("error"); error != body.end()) {
        return text_of(*error);
    }
    if (const auto status = body.find("status"); status != body.end()) {
        return text_of(*status);
    }
    return {};
}

// The first entry with an equal code wins; a code the table does not hold gives no field.
std::optional<std::string> field_of(std::string_view code, CodeFieldTable table) {
    const auto entry =
        std::ranges::find_if(table, [&](const CodeField& pair) { return pair.code == code; });
    if (entry == table.end()) {
        return std::nullopt;
    }
    return std::string(entry->field);
}

// None rather than an empty object when the body holds no detail key; a body that is no object
// ends here too, since the selection is then empty.
std::optional<nlohmann::json> detail_of(const nlohmann::json& body) {
    auto members = select_error_detail(body);
    if (members.empty()) {
        return std::nullopt;
    }
    nlohmann::json detail = nlohmann::json::object();
    for (auto& [key, value] : members) {
        detail[key] = std::move(value);
    }
    return detail;
}

std::optional<std::string> unless_empty(std::string code) {
    if (code.empty()) {
        return std::nullopt;
    }
    return code;
}

std::string or_default(std::string code, std::string_view fallback) {
    return code.empty() ? std::string(fallback) : std::move(code);
}

} // namespace

std::optional<std::uint64_t> read_retry_after(std::span<const HeaderPair> headers) {
    const auto header = std::ranges::find_if(
        headers, [](const HeaderPair& pair) { return pair.name == "retry-after"; });
    if (header == headers.end()) {
        return std::nullopt;
    }
    std::string_view text = trim_header_blanks(header->value);
    // std::from_chars takes no leading "+", so it is dropped here; "++5" keeps its second one and
    // fails the digit test.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    // all_of holds for an empty range, hence the separate test. A date or a negative number ends
    // here.
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // With only digits left, what can still fail is the range: 18446744073709551616 is one past 64
    // bits and gives none.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return seconds;
}

SiteError map_error_reply(const SiteResponse& reply, CodeFieldTable table) {
    // An unparsable body becomes JSON null, which the helpers below treat like any other value
    // that is no object.
    const nlohmann::json body = parse_reply_json(reply.body).value_or(nlohmann::json());
    std::string code = site_code(body);

    SiteError error;
    switch (reply.status) {
    case 400:
    case 422:
        error.kind = SiteErrorKind::validation;
        // Looked up before the code is moved away and before the fallback replaces an empty one,
        // so the table is asked about the site's own code.
        error.field = field_of(code, table);
        error.detail = detail_of(body);
        error.code = or_default(std::move(code), "gecersiz");
        break;
    case 401:
        error.kind =
            code == "hatali" ? SiteErrorKind::wrongCredentials : SiteErrorKind::unauthenticated;
        break;
    case 402:
        error.kind = SiteErrorKind::paymentRequired;
        error.code = or_default(std::move(code), "kredi");
        break;
    case 403:
        // Leaves the switch early: this kind carries neither code nor detail.
        if (code == "email-dogrula") {
            error.kind = SiteErrorKind::emailUnverified;
            break;
        }
        error.kind = SiteErrorKind::forbidden;
        error.detail = detail_of(body);
        error.code = std::move(code);
        break;
    case 404:
        error.kind = SiteErrorKind::notFound;
        error.code = std::move(code);
        break;
    case 409:
        error.kind = SiteErrorKind::conflict;
        error.field = field_of(code, table);
        error.detail = detail_of(body);
        error.code = std::move(code);
        break;
    case 413:
        error.kind = SiteErrorKind::tooLarge;
        break;
    case 429:
        error.kind = SiteErrorKind::rateLimited;
        error.retryAfter = read_retry_after(reply.headers).value_or(default_rate_limit_delay);
        break;
    case 502:
    case 503:
        error.kind = SiteErrorKind::unavailable;
        // No default here, unlike for 429: without a readable header the delay stays absent.
        error.retryAfter = read_retry_after(reply.headers);
        error.code = or_default(std::move(code), "gecici");
        break;
    default:
        error.kind = SiteErrorKind::server;
        error.status = reply.status;
        // An empty code becomes none here, while 403, 404 and 409 keep it as an empty text.
        error.code = unless_empty(std::move(code));
        break;
    }
    return error;
}

} // namespace zuv::site
