/*
 * Fetches the official news, picks and publishers, and reads or changes whom the user follows. The
 * GET jobs check their arguments, build a path and go through get_official, which sends the
 * request, reads the body and lets a callback shape the answer. follow_job posts instead and does
 * its own reading. The follow jobs need a session, the others ask for none, and both pass user ids
 * through follow_key before sending them.
 */
#include "site/official/commands/official_jobs.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/try.hpp"
#include "site/client/list_query.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_request.hpp"
#include "text/white_space.hpp"

namespace zuv::site::official {
namespace {

// Highest page each list may be asked for; a number above it is refused without a request.
constexpr std::uint32_t news_pages = 5;
constexpr std::uint32_t publisher_pages = 20;
constexpr std::array<std::string_view, 5> publisher_filters = {"yeni", "hepsi", "takip", "onayli",
                                                               "partner"};

// Compares plain ASCII ranges, so a byte of a non-ASCII letter fails whatever the locale.
bool is_follow_key_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// A GET without a body and nothing mapped to a field: the reply read as a record (a reply cut
// short is unreadable) and answered as `answer` makes of it and the body's size, while the
// body the record may view into is still there.
template <class Read, class Answer>
auto get_official(SiteClient& client, const std::string& path, Read read, Answer answer)
    -> std::expected<decltype(answer(*read(std::string_view()), std::size_t())), SiteError> {
    // This local owns the body and is gone on return, so what `answer` returns must not view into
    // it.
    const SiteResponse reply =
        ZUV_TRY(send_site_request(client, RequestMethod::Get, path, JsonBody(), 0, {}));
    auto record = read(reply.body);
    // A cut reply fails even when what arrived could be read, since part of it may be lost.
    if (!record || reply.body_cut) {
        return std::unexpected(make_bad_response_error(reply.status));
    }
    return answer(std::move(*record), reply.body.size());
}

} // namespace

std::optional<std::string> follow_key(std::string_view text) {
    const std::string_view trimmed = text::trim_white_space(text);
    // The length counts after trimming: " abc123 " gives "abc123", while "abc12" is one byte short
    // and gives nothing.
    if (trimmed.size() < 6 || trimmed.size() > 64 ||
        !std::ranges::all_of(trimmed, is_follow_key_byte)) {
        return std::nullopt;
    }
    return std::string(trimmed);
}

std::vector<std::string> collect_follow_users(const std::vector<std::string>& users) {
    std::vector<std::string> keys;
    for (const std::string& user : users) {
        // The limit counts kept keys, not entries looked at, so malformed ids take no place.
        // Repeated ids are kept and each takes one.
        if (keys.size() == follow_users_limit) {
            break;
        }
        if (auto key = follow_key(user)) {
            keys.push_back(std::move(*key));
        }
    }
    return keys;
}

std::expected<json::RawValue, SiteError> official_news_job(SiteClient& client, PageArgument page) {
    // No page means the first; 0 and 6 are both refused.
    const std::uint32_t number = page.value_or(1);
    if (number < 1 || number > news_pages) {
        return std::unexpected(make_validation_error("sayfa", "page"));
    }
    const std::string sayfa = std::to_string(number);
    return get_official(client, "api/yenilikler" + build_list_query({{"sayfa", sayfa}}),
                        read_raw_news_page, [](RawNewsPage raw, std::size_t body_size) {
                            return news_page_answer(std::move(raw), body_size);
                        });
}

std::expected<std::vector<Pick>, SiteError> official_picks_job(SiteClient& client) {
    return get_official(client, "api/onerilenler", read_raw_picks,
                        [](RawPicks raw, std::size_t) { return convert_picks(std::move(raw)); });
}

std::expected<json::RawValue, SiteError>
official_publishers_job(SiteClient& client, const std::optional<std::string>& filter,
                        PageArgument page) {
    // Only an absent filter becomes "hepsi". An empty string is a given word that is not in the
    // list, so it is refused.
    const std::string word = filter.value_or("hepsi");
    if (std::ranges::find(publisher_filters, word) == publisher_filters.end()) {
        return std::unexpected(make_validation_error("gecersiz", "filter"));
    }
    const std::uint32_t number = page.value_or(1);
    if (number < 1 || number > publisher_pages) {
        return std::unexpected(make_validation_error("gecersiz", "page"));
    }
    const std::string sayfa = std::to_string(number);
    return get_official(client,
                        "api/yayincilar" + build_list_query({{"filtre", word}, {"sayfa", sayfa}}),
                        read_raw_publishers, publisher_page_answer);
}

std::expected<FollowState, SiteError> follows_job(SiteClient& client,
                                                  const std::vector<std::string>& users) {
    ZUV_TRY(require_signed_in(client));
    const std::vector<std::string> keys = collect_follow_users(users);
    // With no usable id there is nothing to ask, so the answer is an empty state without a
    // request. The session check above still comes first, so a signed-out user gets its error even
    // for an empty list.
    if (keys.empty()) {
        return FollowState{};
    }
    std::string joined;
    for (const std::string& key : keys) {
        // The comma goes before each key but the first: "abcdef" and "ghijkl" give
        // "abcdef,ghijkl". follow_key admits no comma, so a key cannot split in two.
        joined += joined.empty() ? "" : ",";
        joined += key;
    }
    return get_official(client, "api/follows" + build_list_query({{"users", joined}}),
                        deserialize_follow_state,
                        [](FollowState state, std::size_t) { return state; });
}

std::expected<FollowResult, SiteError> follow_job(SiteClient& client, const std::string& user,
                                                  bool on) {
    ZUV_TRY(require_signed_in(client));
    // Here a malformed id is an error, not skipped as in follows_job, because it is the only one
    // given.
    const auto key = follow_key(user);
    if (!key) {
        return std::unexpected(make_validation_error("gecersiz", "user"));
    }
    const nlohmann::json body = {{"on", on}, {"user", *key}};
    const SiteResponse reply = ZUV_TRY(send_site_request(client, RequestMethod::Post, "api/follows",
                                                         body, standard_body_limit, {}));
    auto result = deserialize_follow_result(reply.body);
    // The same rule as in get_official, repeated because that helper sends only GET requests
    // without a body.
    if (!result || reply.body_cut) {
        return std::unexpected(make_bad_response_error(reply.status));
    }
    return *result;
}

} // namespace zuv::site::official
