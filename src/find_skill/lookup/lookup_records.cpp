/*
 * Turns the answer body into the records the lookup works on. The strict read goes into the site's
 * own forms first, and each suggestion is then moved into the wider form, whose item stays empty
 * until the filter attaches one.
 */
#include "find_skill/lookup/lookup_records.hpp"

#include <utility>

#include "json/record.hpp"

namespace zuv::find_skill {

Suggestion suggestion_from_site(SiteSuggestion site) {
    return Suggestion{std::move(site), std::nullopt};
}

std::expected<Search, json::Error> deserialize_search(std::string_view bytes) {
    std::expected<SiteSearch, json::Error> read = json::read<SiteSearch>(bytes, json::strict());
    if (!read) {
        return std::unexpected(std::move(read.error()));
    }
    Search search{.needs = std::move(read->needs), .items = {}};
    search.items.reserve(read->items.size());
    // The order of the site is kept.
    for (SiteSuggestion& site : read->items) {
        search.items.push_back(suggestion_from_site(std::move(site)));
    }
    return search;
}

nlohmann::json suggestion_to_value(const Suggestion& suggestion) {
    return json::to_nlohmann(suggestion);
}

} // namespace zuv::find_skill
