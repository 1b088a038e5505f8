/*
 * Turns raw search hits into person cards and brings their numbers into range. A hit is identified
 * by its id or, failing that, by its link; one with neither is skipped without ending the run. The
 * hits are taken by value and their texts moved into the cards.
 */
#include "site/people/directory/search_hits.hpp"

#include <algorithm>
#include <utility>

#include "site/people/checks.hpp"
#include "site/people/directory/profile_link.hpp"
#include "text/white_space.hpp"

namespace zuv::site::people {
namespace {

constexpr std::int64_t highest_search_tier = 3;

} // namespace

std::optional<PersonCard> map_people_search_hit(RawCard hit, std::string_view base_url) {
    PersonCard card;
    if (is_user_id(hit.id)) {
        // The key is copied before the id is moved away; the other order would read a moved-from
        // string.
        card.key = hit.id;
        card.id = std::move(hit.id);
    } else if (auto key = profile_key_from_link(hit.url, base_url)) {
        card.key = std::move(*key);
    } else {
        return std::nullopt;
    }
    card.name = std::move(hit.name);
    card.mate = std::move(hit.mate);
    // Trimming only serves the test for a blank; a kept motto retains its outer white space.
    if (hit.motto && !text::trim_white_space(*hit.motto).empty()) {
        card.motto = std::move(hit.motto);
    }
    card.tier = std::clamp<std::int64_t>(hit.tier, 0, highest_search_tier);
    card.followers = std::max<std::int64_t>(hit.followers, 0);
    card.staff = hit.staff;
    return card;
}

std::vector<PersonCard> collect_people_search_hits(std::vector<RawCard> hits,
                                                   std::string_view base_url) {
    std::vector<PersonCard> cards;
    cards.reserve(hits.size());
    for (RawCard& hit : hits) {
        if (auto card = map_people_search_hit(std::move(hit), base_url)) {
            cards.push_back(std::move(*card));
        }
    }
    return cards;
}

} // namespace zuv::site::people
