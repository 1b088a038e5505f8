/*
 * Turns the configured endpoints into an UpdateHandle, an answer of no update, or a failure text.
 * build fills in the placeholders and applies the transport rule before the client exists, so
 * check can send to the stored addresses as they are. check asks them in order and hands each
 * parsed body to judge_manifest, the same function judge applies to a manifest the caller already
 * holds. Its ManifestFault decides whether check goes on to the next endpoint or stops with the
 * text.
 */
#include "app_update/update_client.hpp"

#include <array>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app_update/build_target.hpp"
#include "http/user_agents.hpp"
#include "url/transport_scheme.hpp"
#include "url/url.hpp"

namespace zuv::app_update {
namespace {

constexpr char no_endpoints_text[] = "Updater does not have any endpoints set.";
constexpr char insecure_endpoint_text[] =
    "The configured updater endpoint must use a secure protocol like `https`.";
constexpr char no_manifest_text[] = "Could not fetch a valid release JSON from the remote";
constexpr char no_url_text[] = "the `url` field was not set on the updater response";
constexpr char no_signature_text[] = "the `signature` field was not set on the updater response";

// A manifest is a small document; anything larger is not one.
constexpr std::size_t manifest_size_limit = 4 * 1024 * 1024;

// The search goes on behind the inserted text, so a value that contains the pattern itself is not
// expanded again. The pattern must not be empty: an empty one matches at every position and the
// loop would not end.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string platform_key(const config::PackageKind kind) {
    return fmt::format("{}-{}-{}", target_system, target_arch, config::package_kind_name(kind));
}

std::string generic_platform_key() {
    return fmt::format("{}-{}", target_system, target_arch);
}

// The installer's address and signature for this platform.
std::expected<std::pair<std::string, std::string>, std::string>
platform_entry(const nlohmann::json& manifest, config::PackageKind kind) {
    // Without "platforms", or with a null one, the manifest itself is the entry and its top-level
    // url and signature are read.
    const nlohmann::json* entry = &manifest;
    const auto platforms = manifest.find("platforms");
    if (platforms != manifest.end() && !platforms->is_null()) {
        if (!platforms->is_object()) {
            return std::unexpected("invalid type: the `platforms` field of the updater response "
                                   "must be an object");
        }
        // The order is the preference: the key with the package kind comes before the general one.
        // The first key present settles it, so an entry that lacks its url or signature is a
        // failure and the second key is not tried.
        const std::array<std::string, 2> keys = {platform_key(kind), generic_platform_key()};
        entry = nullptr;
        for (const std::string& key : keys) {
            if (const auto found = platforms->find(key); found != platforms->end()) {
                entry = &*found;
                break;
            }
        }
        if (entry == nullptr) {
            return std::unexpected(fmt::format("None of the fallback platforms `{}` or `{}` were "
                                               "found in the response `platforms` object",
                                               keys[0], keys[1]));
        }
        if (!entry->is_object()) {
            return std::unexpected(no_url_text);
        }
    }
    // The type is checked first because get<std::string> throws on a value of another type. An
    // empty string passes.
    const auto url = entry->find("url");
    if (url == entry->end() || !url->is_string()) {
        return std::unexpected(no_url_text);
    }
    const auto signature = entry->find("signature");
    if (signature == entry->end() || !signature->is_string()) {
        return std::unexpected(no_signature_text);
    }
    return std::pair{url->get<std::string>(), signature->get<std::string>()};
}

// Why a manifest offers nothing usable, and whether the next endpoint may still have one.
struct ManifestFault {
    std::string text;
    // Stays false for a fault in the platform entry, which ends the check; set for a wrong
    // document type or a missing or unreadable version.
    bool tryNext = false;
};

// The version is judged before the platform entry, so a manifest that offers nothing newer means
// no update even when it has no installer for this platform. With 1.4.0 running, a manifest for
// 1.4.0 without any url gives none, while one for 1.5.0 without a url is a fault.
std::expected<std::optional<UpdateHandle>, ManifestFault>
judge_manifest(const nlohmann::json& manifest, const UpdateClientSettings& settings) {
    const auto next = [](std::string text) {
        return std::unexpected(ManifestFault{.text = std::move(text), .tryNext = true});
    };
    if (!manifest.is_object()) {
        return next("invalid type: the updater response must be a JSON object");
    }
    const auto version_member = manifest.find("version");
    if (version_member == manifest.end() || !version_member->is_string()) {
        return next("the `version` field was not set on the updater response");
    }
    const auto version = parse_release_version(version_member->get<std::string>());
    if (!version) {
        return next(fmt::format("the `version` field of the updater response is not a semantic "
                                "version: {}",
                                version_member->get<std::string>()));
    }
    // An equal version counts as not newer: with 1.4.0 running, both 1.3.9 and 1.4.0 end here and
    // 1.5.0 goes on.
    if (!(*version > settings.current)) {
        return std::nullopt;
    }
    auto entry = platform_entry(manifest, settings.kind);
    if (!entry) {
        // tryNext keeps its default here, so a newer release without a usable entry for this
        // platform ends check with this text and the remaining endpoints are not asked.
        return std::unexpected(ManifestFault{.text = std::move(entry.error())});
    }
    // The version is the text of the parsed version, not the manifest's own spelling. The timeout
    // is the one of the settings; download_app_update sets its own before it fetches the file.
    UpdateHandle handle{.version = version->text(),
                        .notes = std::nullopt,
                        .manifest = manifest,
                        .url = std::move(entry->first),
                        .signature = std::move(entry->second),
                        .timeout = settings.timeout};
    // Notes are optional: a missing member or one of another type leaves them unset and is no
    // fault.
    if (const auto notes = manifest.find("notes"); notes != manifest.end() && notes->is_string()) {
        handle.notes = notes->get<std::string>();
    }
    return handle;
}

} // namespace

std::string fill_endpoint_placeholders(std::string endpoint, const UpdateClientSettings& settings) {
    const std::string current = settings.current.text();
    const std::string kind(config::package_kind_name(settings.kind));
    // The array holds views, so the strings current and kind must stay alive as locals until the
    // loop is done.
    const std::array<std::pair<std::string_view, std::string_view>, 4> values = {{
        {"current_version", current},
        {"target", target_system},
        {"arch", target_arch},
        {"bundle_type", kind},
    }};
    for (const auto& [name, value] : values) {
        // A doubled brace in a fmt pattern stands for a single one, so the name arch gives
        // "{{arch}}" here.
        replace_all(endpoint, fmt::format("{{{{{}}}}}", name), value);
        // The encoded form is matched with capital hex digits only: "%7B%7Barch%7D%7D" is filled
        // in, "%7b%7barch%7d%7d" stays as it is.
        replace_all(endpoint, fmt::format("%7B%7B{}%7D%7D", name), value);
    }
    return endpoint;
}

std::expected<UpdateClient, std::string> UpdateClient::build(const UpdateClientSettings& settings) {
    if (settings.endpoints.empty()) {
        return std::unexpected(no_endpoints_text);
    }
    std::vector<std::string> urls;
    for (const std::string& endpoint : settings.endpoints) {
        std::string filled = fill_endpoint_placeholders(endpoint, settings);
        // The rule is applied to the filled address, since that is the one a request will use. One
        // endpoint that does not parse or is not allowed fails the whole build, even when the
        // others are fine.
        const auto parsed = url::parse_url(filled);
        if (!parsed || !url::transport_allowed(*parsed)) {
            return std::unexpected(insecure_endpoint_text);
        }
        urls.push_back(std::move(filled));
    }
    auto client = http::HttpClient::build({.user_agent = std::string(http::program_user_agent()),
                                           .connect_timeout = std::nullopt,
                                           .total_timeout = settings.timeout,
                                           .redirects = {},
                                           .clock = {},
                                           .protocols = "http,https"});
    if (!client) {
        return std::unexpected(std::move(client.error()));
    }
    return UpdateClient(std::move(*client), std::move(urls), settings);
}

std::expected<std::optional<UpdateHandle>, std::string>
UpdateClient::judge(const nlohmann::json& manifest) const {
    auto judged = judge_manifest(manifest, settings_);
    if (!judged) {
        // Only the text is passed on: with a single manifest at hand there is no next endpoint, so
        // tryNext has no meaning here.
        return std::unexpected(std::move(judged.error().text));
    }
    return std::move(*judged);
}

// The first endpoint with a definite answer ends the loop. last_failure keeps just the latest
// text: if the first endpoint cannot be reached and the second answers 500, the caller gets the
// text of the first; if both answer 500, it gets no_manifest_text.
std::expected<std::optional<UpdateHandle>, std::string> UpdateClient::check() const {
    std::optional<std::string> last_failure;
    for (const std::string& url : urls_) {
        auto response = client_.send({.method = http::Method::get,
                                      .url = url,
                                      .headers = {{"Accept", "application/json"}},
                                      .body = std::nullopt,
                                      .body_limit = manifest_size_limit,
                                      .accept_head = {}});
        if (!response) {
            last_failure = response.error().text;
            continue;
        }
        const long status = response->head.status;
        // Must come before the range test below: 204 lies within 200-299, and its empty body would
        // then fail to parse as JSON.
        if (status == 204) {
            return std::nullopt;
        }
        if (status < 200 || status > 299) {
            continue;
        }
        if (response->body_state != http::BodyState::complete) {
            last_failure = "the updater response is larger than the manifest limit";
            continue;
        }
        nlohmann::json manifest;
        try {
            // parse throws on malformed text; the exception is caught here so that a bad body from
            // one endpoint still lets the next one be asked.
            manifest = nlohmann::json::parse(response->body);
        } catch (const nlohmann::json::exception& error) {
            last_failure = error.what();
            continue;
        }
        auto judged = judge_manifest(manifest, settings_);
        if (!judged && judged.error().tryNext) {
            last_failure = std::move(judged.error().text);
            continue;
        }
        if (!judged) {
            return std::unexpected(std::move(judged.error().text));
        }
        // This also returns "no update", so an endpoint whose manifest is not newer ends the
        // check, whatever later endpoints would offer.
        return std::move(*judged);
    }
    return std::unexpected(last_failure.value_or(no_manifest_text));
}

} // namespace zuv::app_update
