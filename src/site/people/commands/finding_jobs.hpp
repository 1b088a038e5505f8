#pragma once
// The jobs that find people: the site's people directory, a page of its HTML read as cards,
// and the people search. Both need a stored session and send nothing without one.

#include <expected>
#include <optional>
#include <string>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/people/records/person_card.hpp"
#include "site/people/records/search.hpp"

namespace zuv::site::people {

// One directory page of the view "all", "active" or "similar"; `after`, the previous page's
// cursor, only with "all". The site's 204 (the page it shows nobody signed in) is
// `unauthenticated` with the session kept; a page longer than the reply limit is
// `server` "bad-response", as the cut page would read as a shorter, complete list.
[[nodiscard]] std::expected<CursorPage, SiteError>
directory_job(SiteClient& client, const std::string& view, const std::optional<std::string>& after);

// The people whose names match `q` (trimmed, its first 60 characters); an empty one asks for
// the site's own choice.
[[nodiscard]] std::expected<PeopleSearchPage, SiteError> search_job(SiteClient& client,
                                                                    const std::string& q);

} // namespace zuv::site::people
