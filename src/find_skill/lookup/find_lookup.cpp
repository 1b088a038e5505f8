/*
 * Asks the site for suggestions matching a project's needs and filters what comes back. The needs
 * are normalized first, and that same list both builds the query and later restores the reasons in
 * the answer. Tools already present in the project, the catalog and the installed records then
 * form the context by which each suggestion is kept or dropped.
 */
#include "find_skill/lookup/find_lookup.hpp"

#include <utility>

#include "catalog/catalog.hpp"
#include "find_skill/lookup/find_http_client.hpp"
#include "find_skill/lookup/lookup_query.hpp"
#include "find_skill/lookup/lookup_status.hpp"
#include "find_skill/lookup/suggestion_filter.hpp"
#include "find_skill/needs/normalize_need.hpp"
#include "find_skill/present/present_tools.hpp"

namespace zuv::find_skill {
namespace {

// Each matched need takes the reason of the first request need with the same term, byte for
// byte; the site's own reason is never kept.
void restore_reasons(std::span<const Need> requested, std::vector<MatchedNeed>& matched) {
    for (MatchedNeed& need : matched) {
        // Cleared first, so a need the request did not contain ends with an empty reason.
        need.why.clear();
        for (const Need& request : requested) {
            if (request.q == need.q) {
                need.why = request.why;
                break;
            }
        }
    }
}

} // namespace

LookupOutcome find_lookup_job(std::span<const Need> needs, const std::optional<std::string>& agent,
                              const std::string& folder, const LookupSources& sources) {
    const std::vector<Need> normalized = normalize_needs(needs);
    if (normalized.empty()) {
        return LookupInvalid{};
    }
    auto client = build_find_http_client();
    if (!client) {
        return LookupUnavailable{};
    }
    const std::string url = find_lookup_query(sources.site, normalized, agent);
    // Only a 200's body is read.
    auto answer =
        read_to_end_limited(*client, url, lookup_body_limit,
                            [](const http::ResponseHead& head) { return head.status == 200; });
    if (!answer) {
        return LookupUnavailable{};
    }
    // Answers other than 200 arrive with their body unread but their head intact, so the status
    // can still be told apart here.
    switch (answer->head.status) {
    case 200:
        break;
    case 429:
        return LookupRateLimited{retry_after_seconds(answer->head)};
    case 400:
        return LookupInvalid{};
    default:
        return LookupUnavailable{};
    }
    auto search = deserialize_search(answer->body);
    if (!search) {
        return LookupUnavailable{};
    }

    // A folder that cannot be resolved does not fail the lookup; the filter then gets a null
    // present.
    std::optional<PresentTools> present;
    if (auto project = canonical_project_folder(folder)) {
        present = collect_present_tools(sources.home, *project, agent);
    }
    restore_reasons(normalized, search->needs);

    // The context borrows everything by pointer or reference to locals and sources, so it must not
    // outlive this call. A missing catalog or live catalog is passed as null.
    const SuggestionContext context{
        .present = present ? &*present : nullptr,
        .items = sources.catalog ? &sources.catalog->items : nullptr,
        .live = sources.live.get(),
        .site = sources.site,
        .installed = sources.installed,
        .agent = &agent,
    };
    // Kept suggestions are moved out in the site's order.
    std::vector<Suggestion> kept;
    kept.reserve(search->items.size());
    for (Suggestion& suggestion : search->items) {
        if (keep_suggestion(context, suggestion)) {
            kept.push_back(std::move(suggestion));
        }
    }
    search->items = std::move(kept);
    return LookupOk{std::move(*search)};
}

} // namespace zuv::find_skill
