#pragma once
// The site's people page read as person cards. The page is HTML that the site makes for the
// browser; it is read with a fixed set of literal searches, each kept inside one card's slice
// of the page, so the work grows with the page and a card never reads its neighbour's fields.

#include <string_view>

#include "site/people/records/person_card.hpp"

namespace zuv::site::people {

// Every readable card in page order (one without a name, or without a user id and a profile
// link that names a key, is left out), and the next page's cursor when the page names a valid
// one. Never fails: a page without cards gives no items. `base_url` is the site's origin, for
// the cards' absolute links.
[[nodiscard]] CursorPage parse_people_directory(std::string_view page, std::string_view base_url);

} // namespace zuv::site::people
