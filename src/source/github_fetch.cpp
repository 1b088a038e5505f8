/*
 * Answers a GET from the cache or the network, for two envelope types through one template. fetch
 * picks the headers by host, returns a fresh cached copy at once, and otherwise sends the request,
 * decodes the body and stores the result. When the request or the decoding fails, a cached copy of
 * whatever age is returned, marked stale and carrying the failure's text; without a copy that text
 * is the error. A null pointer of the envelope type selects the matching overloads of decoded and
 * read_cached, so both kinds keep the same order of steps.
 */
#include "source/github_fetch.hpp"

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "json/document.hpp"
#include "source/sorted_json.hpp"
#include "source/source_cache.hpp"
#include "url/transport_scheme.hpp"

namespace zuv::source {
namespace {

constexpr char unsupported_address_text[] = "Desteklenmeyen kaynak adresi.";
constexpr char timed_out_text[] = "Kaynak isteği zaman aşımına uğradı.";
constexpr char unreachable_text[] = "GitHub'a ulaşılamadı. İnternet bağlantını kontrol et.";
constexpr char not_public_text[] = "Bu kaynak herkese açık erişime izin vermiyor.";
constexpr char rate_limited_text[] = "GitHub erişimi sınırlandırıldı. İstek limiti veya depo "
                                     "erişimi nedeniyle daha sonra tekrar dene.";
constexpr char not_found_text[] = "Kaynak bulunamadı veya herkese açık değil.";
constexpr char unavailable_text[] = "GitHub kaynağı şu anda yanıt veremiyor. Tekrar dene.";
constexpr char too_large_text[] = "Kaynak yanıtı önizleme sınırını aşıyor. GitHub’da aç.";
constexpr char invalid_reply_text[] = "GitHub geçersiz bir yanıt döndürdü.";

// A reply may nest one level less than the envelope that holds it in the cache.
constexpr std::size_t reply_max_depth = envelope_max_depth - 1;

// headers_for hands out pointers to these lists, so they live at namespace scope and stay
// unchanged.
const std::vector<http::Header> github_headers = {
    {"Accept", "application/vnd.github+json"},
    {"X-GitHub-Api-Version", "2022-11-28"},
};
const std::vector<http::Header> registry_headers = {
    {"Accept", "application/json"},
};

// The headers for the URL's host, or none when the host is none of the three.
const std::vector<http::Header>* headers_for(const SourcePeers& peers, const url::Url& url) {
    if (!url.has_host()) {
        return nullptr;
    }
    if (url.host == peers.githubApi.host) {
        return &github_headers;
    }
    if (url.host == peers.mcpRegistry.host || url.host == peers.skillsRegistry.host) {
        return &registry_headers;
    }
    // Makes fetch refuse the address, so a new host needs an entry here before it can be read.
    return nullptr;
}

// Whole seconds since 1970, or none when the clock reads a time before it.
std::optional<std::uint64_t> seconds_since_epoch(const SystemClock& now) {
    // floor rounds toward the past: half a second before 1970 gives -1 and is caught below, where
    // a truncating cast would give 0.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(now().time_since_epoch()).count();
    if (seconds < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(seconds);
}

// Without a usable clock any copy counts as fresh. A fetch time in the future gives age 0, where
// plain unsigned subtraction would wrap to a huge age. For a copy fetched at 1000, 2799 is age
// 1799 and fresh, and 2800 is age 1800 and no longer fresh.
template <class AnyEnvelope>
bool is_fresh(const AnyEnvelope& cached, std::optional<std::uint64_t> now) {
    if (!now) {
        return true;
    }
    const std::uint64_t age = *now > cached.fetchedAt ? *now - cached.fetchedAt : 0;
    return age < fresh_seconds;
}

// Called only for a status outside 200 to 299, so the default covers server errors and also any
// redirect that reaches this point.
std::string status_text(long status) {
    switch (status) {
    case 401:
        return not_public_text;
    case 403:
    case 429:
        return rate_limited_text;
    case 404:
        return not_found_text;
    default:
        return unavailable_text;
    }
}

bool is_success(long status) {
    return status >= 200 && status <= 299;
}

// One GET: the reply's body, or the failure's text.
std::expected<std::string, std::string> request_body(const SourceClient& client,
                                                     const std::string& url,
                                                     const std::vector<http::Header>& headers) {
    const http::Request request{
        .method = http::Method::get,
        .url = url,
        .headers = headers,
        .body = std::nullopt,
        .body_limit = source_reply_limit,
        // Only a successful answer's body is read, and never one declared too large.
        .accept_head =
            [](const http::ResponseHead& head) {
                // A reply that declares no length is let through; body_limit then bounds what is
                // read.
                const auto declared = head.content_length();
                return is_success(head.status) && (!declared || *declared <= source_reply_limit);
            },
    };
    auto response = client.http.send(request);
    // Here no usable answer arrived at all. A failure while reading the body keeps its own text;
    // the other kinds are reduced to a timeout or an unreachable host.
    if (!response) {
        switch (response.error().kind) {
        case http::FailureKind::timeout:
            return std::unexpected(timed_out_text);
        case http::FailureKind::body_read:
            return std::unexpected(std::move(response.error().text));
        default:
            return std::unexpected(unreachable_text);
        }
    }
    // Must come before the test of body_state: accept_head turns down the body of an unsuccessful
    // answer, so a 404 could otherwise be reported as too large.
    if (!is_success(response->head.status)) {
        return std::unexpected(status_text(response->head.status));
    }
    if (response->body_state != http::BodyState::complete) {
        return std::unexpected(too_large_text); // over the limit, or declared so
    }
    return std::move(response->body);
}

// A reply's body decoded into the data of either kind of envelope; none when it is no JSON.
std::optional<nlohmann::json> decoded(const std::string& body, const Envelope*) {
    auto value = json::parse_value(body, json::strict(reply_max_depth));
    if (!value) {
        return std::nullopt;
    }
    return std::move(*value);
}

std::optional<json::RawValue> decoded(const std::string& body, const TextEnvelope*) {
    json::RawValue data;
    data.text.reserve(body.size());
    // Writes the reply with sorted members straight into the text, without a document tree in
    // between. Whatever was written before a failure is dropped with data.
    if (!SortedJsonWriter().write_text(body, json::strict(reply_max_depth), data.text)) {
        return std::nullopt;
    }
    return data;
}

std::optional<Envelope> read_cached(const std::filesystem::path& file, const Envelope*) {
    return read_cached_envelope(file);
}

std::optional<TextEnvelope> read_cached(const std::filesystem::path& file, const TextEnvelope*) {
    return read_cached_text_envelope(file);
}

// The one road of a fetch, for an Envelope or a TextEnvelope.
template <class AnyEnvelope>
std::expected<AnyEnvelope, std::string> fetch(const SourceClient& client, const url::Url& url) {
    constexpr const AnyEnvelope* kind = nullptr;
    const std::vector<http::Header>* headers = headers_for(client.peers, url);
    // Stands before any cache access, so a refused address is not answered from a stored copy
    // either.
    if (headers == nullptr || !url::transport_allowed(url)) {
        return std::unexpected(unsupported_address_text);
    }
    // One serialized form serves as the request's address and as the source of the cache file's
    // name, so both stand for the same resource.
    const std::string address = url.serialize();
    const std::filesystem::path file = source_cache_file(client.cacheDir, address);
    // With a refresh a cached copy can only be the answer after a failure, and is read then.
    std::optional<AnyEnvelope> cached;
    if (!client.refresh) {
        cached = read_cached(file, kind);
        // A copy that is too old stays in cached and is the fallback if the request fails.
        if (cached && is_fresh(*cached, seconds_since_epoch(client.now))) {
            return std::move(*cached);
        }
    }

    std::expected<std::string, std::string> body = request_body(client, address, *headers);
    // data is empty after either failure; whether body holds a value tells them apart below. Set
    // means the reply was no valid JSON, unset means the request itself failed.
    auto data = body ? decoded(*body, kind) : std::nullopt;
    if (!data) {
        if (client.refresh) {
            cached = read_cached(file, kind);
        }
        if (!cached) {
            return std::unexpected(body ? std::string(invalid_reply_text)
                                        : std::move(body.error()));
        }
        // Changes only the returned copy, as nothing is stored on this path. Its fetchedAt stays,
        // so the caller still sees the data's real age.
        cached->stale = true;
        cached->warning = body ? std::string(invalid_reply_text) : std::move(body.error());
        return std::move(*cached);
    }
    // The time is read after the reply has arrived. With a clock before 1970 it is stored as 0,
    // which a corrected clock later sees as far too old, so the copy is fetched anew.
    AnyEnvelope fresh{
        .data = std::move(*data),
        .fetchedAt = seconds_since_epoch(client.now).value_or(0),
        .stale = false,
        .warning = std::nullopt,
    };
    // No result is checked here, so the good reply is returned whatever the store came to.
    store_cached_envelope(client.cacheDir, file, fresh, *body, client.remove);
    return fresh;
}

} // namespace

std::expected<Envelope, std::string> github_fetch(const SourceClient& client, const url::Url& url) {
    return fetch<Envelope>(client, url);
}

std::expected<TextEnvelope, std::string> github_fetch_text(const SourceClient& client,
                                                           const url::Url& url) {
    return fetch<TextEnvelope>(client, url);
}

} // namespace zuv::source
