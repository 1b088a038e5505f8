/*
 * Builds the addresses an install fetches from and runs the requests behind them, holding each
 * body in memory. A request is judged twice: accept_head looks at the status, and for archives at
 * the announced length, before the body is taken, and the code after send checks status,
 * completeness and real size again. Failures come back as texts for the user. The version lookup
 * folds every failure into one text, while the archive downloads keep different causes apart.
 */
#include "installer/recipes/downloads.hpp"

#include <nlohmann/json.hpp>

#include "http/status_error.hpp"
#include "installer/recipes/recipe_rules.hpp"
#include "text/form_encoding.hpp"
#include "text/utf8_sequence.hpp"
#include "url/url.hpp"

namespace zuv::installer {
namespace {

constexpr char archive_message[] = "Arşiv indiriliyor";

// Compares plain ASCII ranges, so the locale plays no part and every byte of a multi-byte UTF-8
// character falls outside and gets encoded.
bool is_unreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The high four bits pick the first digit and the low four the second: a slash, 0x2F, gives 2 and
// 15 and so "%2F".
void append_hex(std::string& out, unsigned char byte) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += '%';
    out += digits[byte >> 4U];
    out += digits[byte & 0x0FU];
}

// One path segment: everything but the unreserved characters percent-encoded.
std::string path_segment(std::string_view text) {
    std::string out;
    // Works byte by byte: "ü", stored as C3 BC, becomes "%C3%BC". A slash in the text becomes
    // "%2F" and so can't start a further path segment.
    for (const char c : text) {
        if (is_unreserved(c)) {
            out += c;
        } else {
            append_hex(out, static_cast<unsigned char>(c));
        }
    }
    return out;
}

// Returns the encoded text by value so that the callers can join it into a query in one
// expression.
std::string form_value(std::string_view value) {
    std::string out;
    text::append_form_encoded(out, value);
    return out;
}

// The base with `path` appended to its own path (a trailing empty segment dropped) and
// `query` in place of its query.
std::expected<std::string, std::string> registry_url(std::string_view base, std::string_view path,
                                                     std::string query) {
    auto url = url::parse_url(base);
    if (!url) {
        return std::unexpected(url.error());
    }
    // An address can parse and still have no host; a path could not be appended to it in a useful
    // way, so it gets its own text.
    if (!url->has_host()) {
        return std::unexpected(std::string(invalid_address_text));
    }
    // The callers' paths begin with a slash. A base path "/x/" is cut to "/x" and gives
    // "/x/api/v1/download"; without the cut it would hold a double slash. One slash is dropped,
    // not a run of them.
    if (url->path.ends_with('/')) {
        url->path.pop_back();
    }
    url->path += path;
    url->query = std::move(query);
    // A fragment in the base would otherwise end up behind the new query in the serialized
    // address.
    url->fragment.reset();
    return url->serialize();
}

} // namespace

std::expected<http::HttpClient, std::string> build_download_client(const InstallPeers& peers,
                                                                   std::string_view user_agent) {
    // There is no limit on the total time, so a large archive on a slow line may take long as long
    // as pieces keep arriving. The peers' idle time-out serves for connecting as well.
    return http::HttpClient::build({.user_agent = std::string(user_agent),
                                    .connect_timeout = peers.idleTimeout,
                                    .total_timeout = std::nullopt,
                                    .redirects = {},
                                    .idle_timeout = peers.idleTimeout,
                                    .clock = peers.clock});
}

std::expected<std::string, std::string>
registry_version_url(std::string_view base, std::string_view owner, std::string_view slug) {
    return registry_url(base, "/api/v1/skills/" + path_segment(slug), "owner=" + form_value(owner));
}

std::expected<std::string, std::string>
registry_download_url(std::string_view base, std::string_view owner, std::string_view slug) {
    return registry_url(base, "/api/v1/download",
                        "slug=" + form_value(slug) + "&owner=" + form_value(owner));
}

std::expected<std::string, std::string> lookup_registry_version(const http::HttpClient& client,
                                                                const std::string& url,
                                                                std::string_view registry) {
    // Every exit below shares this text, so a caller learns that no version was found but not at
    // which step.
    const auto none = [&] { return std::unexpected(clawhub_no_version_text(registry)); };
    auto answer = client.send({.url = url,
                               .headers = {{"Accept", "application/json"}},
                               .body_limit = version_answer_limit,
                               .accept_head = [](const http::ResponseHead& head) {
                                   return !http::is_error_status(head.status);
                               }});
    // The body is judged before it is parsed: an error page, a body that is not complete or bytes
    // that are not UTF-8 do not reach the JSON parser.
    if (!answer || http::is_error_status(answer->head.status) ||
        answer->body_state != http::BodyState::complete ||
        !text::is_well_formed_utf8(answer->body)) {
        return none();
    }
    const nlohmann::json document = nlohmann::json::parse(answer->body, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        return none();
    }
    const auto latest = document.find("latestVersion");
    if (latest == document.end() || !latest->is_object()) {
        return none();
    }
    const auto version = latest->find("version");
    if (version == latest->end() || !version->is_string()) {
        return none();
    }
    const std::string text = version->get<std::string>();
    // The text comes from the network and goes on into the package key and the source label of the
    // installed skill, so its form is checked here, before any caller sees it.
    if (!is_valid_version(text)) {
        return none();
    }
    return text;
}

std::expected<DownloadedArchive, std::string>
download_registry_archive(const http::HttpClient& client, const std::string& url,
                          std::string_view registry) {
    auto answer = client.send({.url = url,
                               .body_limit = registry_archive_limit + 1,
                               .accept_head = [](const http::ResponseHead& head) {
                                   // An answer without a declared length passes this test; its
                                   // real size is then judged after send. A declared 41,943,040 is
                                   // still accepted, 41,943,041 is not.
                                   const auto announced = head.content_length();
                                   return !http::is_error_status(head.status) &&
                                          !(announced && *announced > registry_archive_limit);
                               }});
    if (!answer) {
        // A failure while the body was being read keeps the client's own text; the other kinds are
        // told to the user as the registry being unreachable.
        if (answer.error().kind == http::FailureKind::body_read) {
            return std::unexpected(answer.error().text);
        }
        return std::unexpected(clawhub_unreachable_text(registry));
    }
    // Must come before the completeness test below, or an error answer whose body was not taken
    // would be reported as too large.
    if (http::is_error_status(answer->head.status)) {
        return std::unexpected(clawhub_refused_text(registry, answer->head.status));
    }
    // The request allows one byte over the limit, so a body of exactly the limit can be told from
    // a longer one. An incomplete body gets the same text.
    if (answer->body_state != http::BodyState::complete ||
        answer->body.size() > registry_archive_limit) {
        return std::unexpected(std::string(archive_too_large_text));
    }
    return DownloadedArchive{std::move(answer->body), answer->head.content_length()};
}

std::string repo_archive_url(std::string_view base, std::string_view repo,
                             std::string_view revision) {
    // Joined as plain text with no encoding, unlike the registry addresses. The repo and revision
    // must therefore be checked beforehand, as install_repo_skill does.
    std::string url(base);
    if (url.ends_with('/')) {
        url.pop_back();
    }
    url += '/';
    url += repo;
    url += "/zip/";
    url += revision;
    return url;
}

std::expected<DownloadedArchive, std::string>
download_repo_archive(const http::HttpClient& client, const std::string& url,
                      const ProgressReporter& reporter) {
    // Set by accept_head and then read by the body callback and the final result, so it has to
    // live outside both callbacks.
    std::optional<std::uint64_t> announced;
    DownloadReports reports;
    auto answer =
        client.send({.url = url,
                     .body_limit = repo_archive_limit + 1,
                     .accept_head =
                         [&](const http::ResponseHead& head) {
                             announced = head.content_length();
                             return !http::is_error_status(head.status) &&
                                    !(announced && *announced > repo_archive_limit);
                         },
                     .on_body_piece =
                         [&](std::string_view, std::size_t received) {
                             // The extra byte allowed above the limit would otherwise be able to
                             // raise a progress report for a download that is about to be refused.
                             if (received > repo_archive_limit) {
                                 return;
                             }
                             if (const auto due = reports.after_read(received)) {
                                 reporter.report_progress(InstallStage::download, archive_message,
                                                          *due, announced);
                             }
                         }});
    if (!answer) {
        return std::unexpected(answer.error().text);
    }
    if (http::is_error_status(answer->head.status)) {
        // Here the user sees the status together with the address, where the registry download
        // names the registry instead.
        return std::unexpected(http::status_error_text(answer->head.status, url));
    }
    if (answer->body_state != http::BodyState::complete ||
        answer->body.size() > repo_archive_limit) {
        return std::unexpected(std::string(archive_too_large_text));
    }
    return DownloadedArchive{std::move(answer->body), announced};
}

} // namespace zuv::installer
