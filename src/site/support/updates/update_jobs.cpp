/*
 * Runs each request about updates from argument to typed result: check the input, require a
 * session where one is needed, call the site, then hand the JSON to the matching reader. ZUV_TRY
 * returns the first error to the caller, so a failed step keeps the later ones from running. The
 * three list jobs differ in their query and in whether rows carry a review status, and share one
 * reader.
 */
#include "site/support/updates/update_jobs.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "base/try.hpp"
#include "site/client/list_query.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/client/text_checks.hpp"
#include "site/support/updates/skill_key.hpp"

namespace zuv::site::support {
namespace {

constexpr std::string_view updates_path = "api/guncellemeler";
constexpr std::string_view summary_path = "api/benchmark?sira=sonuclar";
constexpr std::size_t longest_community_id = 64;

// The site's codes of a refused announcement and the argument each belongs to.
constexpr std::array<CodeField, 3> announce_fields = {
    {{"icerik", "note"}, {"var", "version"}, {"yok", "skill"}}};

bool is_community_id_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// Upper-case letters and "_" are refused, not converted.
std::expected<std::string, SiteError> check_updates_community(std::string_view id) {
    const std::string_view kept = trim_white_space(id);
    if (kept.empty() || kept.size() > longest_community_id ||
        !std::ranges::all_of(kept, is_community_id_char)) {
        return std::unexpected(make_validation_error("gecersiz", "community"));
    }
    return std::string(kept);
}

std::expected<std::vector<UpdateRow>, SiteError>
read_update_rows(SiteClient& client, const std::string& path, bool with_status) {
    return collect_update_rows(ZUV_TRY(get_site_json(client, path)), with_status);
}

} // namespace

std::expected<std::vector<UpdateRow>, SiteError> skill_updates_job(SiteClient& client,
                                                                   const std::string& skill) {
    const std::string key = normalize_skill_key(skill);
    // Both "k:" and "u:" keys are accepted here, unlike in an announcement, which takes only "k:".
    if (!check_skill_key(key)) {
        return std::unexpected(make_validation_error("gecersiz", "skill"));
    }
    return read_update_rows(client, std::string(updates_path) + "?skill=" + percent_encode(key),
                            false);
}

std::expected<std::vector<UpdateRow>, SiteError> community_updates_job(SiteClient& client,
                                                                       const std::string& id) {
    const std::string kept = ZUV_TRY(check_updates_community(id));
    // No "?" is written here, as it is for the skill query: build_list_query has to supply it
    // along with the parameter.
    return read_update_rows(
        client, std::string(updates_path) + build_list_query({{"topluluk", kept}}), false);
}

std::expected<std::vector<UpdateRow>, SiteError> my_updates_job(SiteClient& client) {
    // Without a session the job ends here, before any request. Only this list asks for the review
    // status, so the rows of the other two leave it none.
    ZUV_TRY(require_signed_in(client));
    return read_update_rows(client, std::string(updates_path) + "?ben=1", true);
}

std::expected<AnnounceResult, SiteError>
announce_update_job(SiteClient& client, const std::string& skill,
                    const std::optional<std::string>& version, const std::string& note) {
    // Arguments are checked before the session, so a signed-out user with a bad version hears
    // about the version first.
    const AnnouncementBody body = ZUV_TRY(check_announcement(skill, version, note));
    ZUV_TRY(require_signed_in(client));
    const nlohmann::json reply =
        ZUV_TRY(post_site_json(client, updates_path, JsonBody(body), announce_fields));
    // The fallback version is the checked one from the body, already trimmed, not the raw
    // argument.
    return read_announce_result(reply, body.version);
}

std::expected<BenchmarkSummary, SiteError> benchmark_summary_job(SiteClient& client) {
    // Two failures are possible: the request's own error, passed on as it is, or a reply that is
    // not an object.
    return build_benchmark_summary(ZUV_TRY(get_site_json(client, summary_path)));
}

} // namespace zuv::site::support
