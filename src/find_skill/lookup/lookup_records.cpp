#include "find_skill/lookup/lookup_records.hpp"

#include <utility>

#include "json/record.hpp"

namespace zuv::find_skill {

Suggestion suggestion_from_site(SiteSuggestion site) {
    return Suggestion{.source = std::move(site.source),
                      .id = std::move(site.id),
                      .slug = std::move(site.slug),
                      .title = std::move(site.title),
                      .description = std::move(site.description),
                      .summary = std::move(site.summary),
                      .repo = std::move(site.repo),
                      .category = std::move(site.category),
                      .stars = site.stars,
                      .type = std::move(site.type),
                      .power = site.power,
                      .price = site.price,
                      .setup = std::move(site.setup),
                      .stats = std::move(site.stats),
                      .fits = std::move(site.fits),
                      .item = std::nullopt};
}

std::expected<Search, json::Error> deserialize_search(std::string_view bytes) {
    std::expected<SiteSearch, json::Error> read = json::read<SiteSearch>(bytes, json::strict());
    if (!read) {
        return std::unexpected(std::move(read.error()));
    }
    Search search{.needs = std::move(read->needs), .items = {}};
    search.items.reserve(read->items.size());
    for (SiteSuggestion& site : read->items) {
        search.items.push_back(suggestion_from_site(std::move(site)));
    }
    return search;
}

nlohmann::json suggestion_to_value(const Suggestion& suggestion) {
    return json::to_nlohmann(suggestion);
}

} // namespace zuv::find_skill
