/*
 * Both jobs demand a stored session, then check or cut their input, build a query path and turn
 * the reply into records. The directory answers HTML, so its job takes the raw reply and looks at
 * the status and the cut flag itself before parsing. The search answers JSON, which arrives
 * already decoded as `RawSearch` and is only reshaped. A failed step ends the job, so the order of
 * the steps decides which error the caller sees.
 */
#include "site/people/commands/finding_jobs.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "base/try.hpp"
#include "site/client/list_query.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/client/site_request.hpp"
#include "site/people/checks.hpp"
#include "site/people/directory/people_directory.hpp"
#include "site/people/directory/search_hits.hpp"
#include "text/lossy_utf8.hpp"
#include "text/utf8_sequence.hpp"
#include "text/white_space.hpp"

namespace zuv::site::people {
namespace {

constexpr std::array<std::string_view, 3> directory_views = {"all", "active", "similar"};
constexpr std::string_view cursor_view = "all";
constexpr std::size_t search_text_maximum = 60; // Unicode scalar values
constexpr std::uint16_t no_content = 204;

// The trimmed cursor, empty when there is none.
std::expected<std::string, SiteError> check_after(const std::string& view,
                                                  const std::optional<std::string>& after) {
    const std::string_view cursor = after ? text::trim_white_space(*after) : std::string_view();
    // Tested before the view, so a blank cursor counts as none with "active" and "similar" too;
    // only a cursor with text in it is refused there.
    if (cursor.empty()) {
        return std::string();
    }
    if (view != cursor_view || !check_directory_cursor(cursor)) {
        return std::unexpected(make_validation_error("gecersiz", "after"));
    }
    return std::string(cursor);
}

// The first `maximum` characters of UTF-8 text.
std::string_view leading_characters(std::string_view text, std::size_t maximum) {
    std::size_t at = 0;
    // `count` counts characters while `at` moves in bytes: with a maximum of 1, "şa" ends at byte
    // 2. The step of at least 1 keeps the loop moving when a sequence length is 0.
    for (std::size_t count = 0; count < maximum && at < text.size(); ++count) {
        at += std::max<std::size_t>(1, text::utf8_sequence_at(text, at).length);
    }
    return text.substr(0, at);
}

std::string lossy_text(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    text::decode_lossy_utf8(bytes, [&](std::string_view piece) { out += piece; });
    return out;
}

} // namespace

std::expected<CursorPage, SiteError> directory_job(SiteClient& client, const std::string& view,
                                                   const std::optional<std::string>& after) {
    ZUV_TRY(require_signed_in(client));
    // The view is checked before the cursor, so with both wrong the error names "view".
    if (std::ranges::find(directory_views, view) == directory_views.end()) {
        return std::unexpected(make_validation_error("gecersiz", "view"));
    }
    const std::string cursor = ZUV_TRY(check_after(view, after));
    const std::string path = "people" + build_list_query({{"view", view}, {"after", cursor}});
    const SiteResponse reply =
        ZUV_TRY(send_site_request(client, RequestMethod::Get, path, JsonBody(), 0, {}));
    if (reply.status == no_content) {
        return std::unexpected(site_error(SiteErrorKind::unauthenticated));
    }
    if (reply.body_cut) {
        return std::unexpected(make_bad_response_error(reply.status));
    }
    return parse_people_directory(lossy_text(reply.body), client.base_url());
}

std::expected<PeopleSearchPage, SiteError> search_job(SiteClient& client, const std::string& q) {
    ZUV_TRY(require_signed_in(client));
    // Trimmed before cutting, so leading blanks use up none of the 60 characters. `kept` points
    // into `q` and copies nothing.
    const std::string_view kept =
        leading_characters(text::trim_white_space(q), search_text_maximum);
    const std::string path = "api/search" + build_list_query({{"q", kept}, {"tur", "people"}});
    RawSearch raw = ZUV_TRY(get_site_record<RawSearch>(client, path));
    return PeopleSearchPage{
        .items = collect_people_search_hits(std::move(raw.people), client.base_url()),
        .suggest = raw.suggest};
}

} // namespace zuv::site::people
