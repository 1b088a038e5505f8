/*
 * Derives an install recipe from an item's source URL when that URL names a skill on the given
 * registry host. libcurl splits the URL, and the derivation then accepts only an https address
 * with an owner/skills/slug path. A failed check yields no recipe rather than an error. The bulk
 * fill applies this to items that have no recipe yet.
 */
#include "live_catalog/registry_recipe.hpp"

#include <memory>

#include <curl/curl.h>

#include "live_catalog/skill_names.hpp"

namespace zuv::catalog {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Owns a string that libcurl allocated, which curl_free must release; copying is deleted because
// two owners would free it twice.
struct CurlText {
    char* text = nullptr;
    CurlText() = default;
    CurlText(const CurlText&) = delete;
    CurlText& operator=(const CurlText&) = delete;
    ~CurlText() { curl_free(text); }
};

// The parts of an absolute URL that the derivation looks at.
struct UrlParts {
    std::string scheme;
    std::string host;
    std::string user; // empty when there is none
    std::string path;
    bool query = false;
    bool fragment = false;
};

// None covers both a part the URL lacks and a failed read; the caller decides which parts are
// required.
std::optional<std::string> url_part(CURLU* url, CURLUPart part) {
    CurlText value;
    if (curl_url_get(url, part, &value.text, 0) != CURLUE_OK || value.text == nullptr) {
        return std::nullopt;
    }
    return std::string(value.text);
}

// Independent of the locale, unlike std::tolower; Q becomes q and other bytes pass through.
char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::optional<UrlParts> parse_url(std::string_view text) {
    const UrlHandle url(curl_url());
    if (!url) {
        return std::nullopt;
    }
    const std::string copy(text);
    // With no flags set libcurl guesses no scheme, so a text without one fails here.
    if (curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    UrlParts parts;
    auto scheme = url_part(url.get(), CURLUPART_SCHEME);
    auto host = url_part(url.get(), CURLUPART_HOST);
    auto path = url_part(url.get(), CURLUPART_PATH);
    if (!scheme || !host || !path) {
        return std::nullopt;
    }
    parts.scheme = std::move(*scheme);
    parts.host = std::move(*host);
    for (char& c : parts.host) {
        c = ascii_lower(c);
    }
    parts.path = std::move(*path);
    parts.user = url_part(url.get(), CURLUPART_USER).value_or("");
    // An empty "?" or "#" is still a query or a fragment.
    parts.query = url_part(url.get(), CURLUPART_QUERY).has_value() ||
                  text.find('?') != std::string_view::npos;
    parts.fragment = url_part(url.get(), CURLUPART_FRAGMENT).has_value() ||
                     text.find('#') != std::string_view::npos;
    return parts;
}

} // namespace

std::string url_host(std::string_view url) {
    const auto parts = parse_url(url);
    return parts ? parts->host : std::string();
}

std::optional<nlohmann::json> clawhub_recipe_from_url(const Item& item,
                                                      std::string_view registry_host) {
    // The raw text is searched for ".." because libcurl resolves dot segments while parsing, so
    // the parsed path would no longer show them.
    if (item.type != "skill" || item.source.find("..") != std::string::npos) {
        return std::nullopt;
    }
    const auto url = parse_url(item.source);
    // The parsed host is in lower case, so registry_host must be too for a match.
    if (!url || url->scheme != "https" || registry_host.empty() || url->host != registry_host ||
        url->query || url->fragment || !url->user.empty()) {
        return std::nullopt;
    }
    // "/owner/skills/slug": exactly three segments after the leading "/".
    const std::string_view path = url->path;
    if (!path.starts_with('/')) {
        return std::nullopt;
    }
    const std::string_view rest = path.substr(1);
    const std::size_t first = rest.find('/');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // For owner/skills/pdf first is 5 and second is 12, which leaves skills as the middle and pdf
    // as the slug; a third slash, even a trailing one, is refused.
    const std::size_t second = rest.find('/', first + 1);
    if (second == std::string_view::npos || rest.find('/', second + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view owner = rest.substr(0, first);
    const std::string_view middle = rest.substr(first + 1, second - first - 1);
    const std::string_view slug = rest.substr(second + 1);
    if (middle != "skills" || !check_owner_name(owner) || !skill_name_valid(slug)) {
        return std::nullopt;
    }
    return nlohmann::json{
        {"kind", "skill"}, {"provider", "clawhub"}, {"owner", owner}, {"slug", slug}};
}

void fill_embedded_recipes(std::vector<Item>& items, std::string_view registry_host) {
    for (Item& item : items) {
        // An existing recipe is kept, and one that cannot be derived leaves install empty.
        if (!item.install) {
            item.install = clawhub_recipe_from_url(item, registry_host);
        }
    }
}

} // namespace zuv::catalog
