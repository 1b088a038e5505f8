/*
 * Builds the addresses of the public topic list and comments, fetches them through the live
 * catalogue and parses the replies strictly into page records. Arguments are checked before
 * anything is fetched, so a bad page number or topic id fails with a fixed text and no request.
 * Topic ids are first reduced to their 32 hex digits and then written out in one form, whatever
 * form they came in.
 */
#include "site/discussions/public_pages.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "base/try.hpp"
#include "catalog/live/live_fetch.hpp"
#include "json/record.hpp"
#include "site/discussions/site_words.hpp"
#include "site/discussions/text_prefix.hpp"
#include "text/form_encoding.hpp"

namespace zuv::site::discussions {
namespace {

constexpr std::uint64_t last_page = 100'000;
constexpr std::size_t public_search_limit = 180;
constexpr std::string_view json_accept = "application/json";

bool is_hex(char c) {
    // The cast is needed because std::isxdigit is undefined for negative values, which a plain
    // char may hold for bytes above 0x7F.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The 32 digits of a hyphenated 8-4-4-4-12 text; none when it is not one.
std::optional<std::string> hyphenated_digits(std::string_view text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    std::string digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The hyphens' places in the full 36-character text: after 8 digits, then after each
        // further group of 4, so 8, 13, 18 and 23.
        const bool hyphen_place = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen_place ? text[i] != '-' : !is_hex(text[i])) {
            return std::nullopt;
        }
        if (!hyphen_place) {
            digits += text[i];
        }
    }
    return digits;
}

// Tells the forms apart by length: 32 for bare digits, 38 for braces, 45 for the "urn:uuid:"
// prefix. Everything else must be the plain hyphenated form. Braces or the prefix around bare
// digits are refused, since what they enclose must be hyphenated.
std::optional<std::string> uuid_digits(std::string_view text) {
    constexpr std::string_view urn = "urn:uuid:";
    if (text.size() == 32) {
        return std::ranges::all_of(text, is_hex) ? std::optional<std::string>(text) : std::nullopt;
    }
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
        return hyphenated_digits(text.substr(1, 36));
    }
    if (text.size() == urn.size() + 36 &&
        std::ranges::equal(text.substr(0, urn.size()), urn, [](char a, char b) {
            // Only the given text is lowered, so `urn` itself must stay in lower case.
            return std::tolower(static_cast<unsigned char>(a)) == b;
        })) {
        return hyphenated_digits(text.substr(urn.size()));
    }
    return hyphenated_digits(text);
}

template <class Page>
std::expected<Page, std::string> read_page(const std::string& body) {
    auto page = json::read<Page>(body, json::strict());
    if (!page) {
        return std::unexpected(page.error().to_string());
    }
    return std::move(*page);
}

} // namespace

std::optional<std::string> community_page_query(const CommunityQuery& query) {
    // A query whose page was left out holds 0 and so yields none.
    if (query.page < 1 || query.page > last_page) {
        return std::nullopt;
    }
    std::string pairs;
    text::append_form_pair(pairs, "sayfa", std::to_string(query.page));
    text::append_form_pair(pairs, "sira", "gundem");
    // An unknown or empty channel is not an error: the query just goes without "kanal".
    if (std::ranges::find(channels, query.channel) != channels.end()) {
        text::append_form_pair(pairs, "kanal", query.channel);
    }
    // Trimmed and cut before encoding, so the limit counts characters of the search itself and
    // cannot split an escape sequence.
    const std::string search = trimmed_prefix(query.search, public_search_limit);
    if (!search.empty()) {
        text::append_form_pair(pairs, "q", search);
    }
    return "?" + pairs;
}

std::optional<std::string> normalized_topic_uuid(std::string_view topic) {
    const auto digits = uuid_digits(topic);
    if (!digits) {
        return std::nullopt;
    }
    std::string uuid;
    for (std::size_t i = 0; i < digits->size(); ++i) {
        // Counted in digits without hyphens, hence 12, 16 and 20 here where hyphenated_digits has
        // 13, 18 and 23.
        if (i == 8 || i == 12 || i == 16 || i == 20) {
            uuid += '-';
        }
        // Lowered so that every accepted spelling of one UUID gives the same text.
        uuid += static_cast<char>(std::tolower(static_cast<unsigned char>((*digits)[i])));
    }
    return uuid;
}

std::expected<CommunityPage, std::string> fetch_community_page(const catalog::LiveCatalog& live,
                                                               std::string_view site,
                                                               const CommunityQuery& query) {
    const auto pairs = community_page_query(query);
    if (!pairs) {
        return std::unexpected(std::string(invalid_page_text));
    }
    // The path brings its own slash, so `site` is the origin without one at the end.
    const std::string body = ZUV_TRY(catalog::fetch_live_resource(
        live, std::string(site) + "/api/konular" + *pairs, json_accept));
    return read_page<CommunityPage>(body);
}

std::expected<CommentPage, std::string>
fetch_community_comments(const catalog::LiveCatalog& live, std::string_view site,
                         const std::optional<std::string>& topic) {
    std::string url = std::string(site) + "/api/comments";
    if (topic) {
        const auto uuid = normalized_topic_uuid(*topic);
        if (!uuid) {
            return std::unexpected(std::string(invalid_topic_text));
        }
        std::string pairs;
        // normalized_topic_uuid returns the bare UUID; the "konu:" that marks a topic as the
        // target is added here.
        text::append_form_pair(pairs, "skill", "konu:" + *uuid);
        url += "?" + pairs;
    }
    const std::string body = ZUV_TRY(catalog::fetch_live_resource(live, url, json_accept));
    return read_page<CommentPage>(body);
}

} // namespace zuv::site::discussions
