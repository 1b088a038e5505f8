#pragma once
// The people search's hits as person cards, the same rows as the directory's.

#include <optional>
#include <string_view>
#include <vector>

#include "site/people/records/person_card.hpp"
#include "site/people/records/search.hpp"

namespace zuv::site::people {

// The card of one hit: its id when that is a user id (not trimmed), else the key of its
// profile link; none when it has neither. The motto only when it is not blank, the tier
// limited to 0 to 3, followers never below 0; `common` and `skill` never.
[[nodiscard]] std::optional<PersonCard> map_people_search_hit(RawCard hit,
                                                              std::string_view base_url);

// The cards of the hits in order, the hits that name nobody left out.
[[nodiscard]] std::vector<PersonCard> collect_people_search_hits(std::vector<RawCard> hits,
                                                                 std::string_view base_url);

} // namespace zuv::site::people
