#pragma once
// The jobs of the community reports: a community, a topic, a reply or a chat message reported
// to the site's staff ("api/reports"), and a chat message reported to the community's
// moderators (the "sikayet" action on the chat's path). Neither reads the session: the cookie
// goes along when one is stored. Any JSON reply is a success; an empty one is "bad-response".

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"

namespace zuv::site::communities {

// The kind, the id, then the reason and the note are checked in this order.
[[nodiscard]] std::expected<void, SiteError> report_job(SiteClient& client, const std::string& kind,
                                                        const std::string& id,
                                                        const std::string& reason,
                                                        const std::optional<std::string>& note);

// The community id, then the reason and the note; the message id is sent as it is.
[[nodiscard]] std::expected<void, SiteError>
chat_report_job(SiteClient& client, const std::string& id, std::int64_t message,
                const std::string& reason, const std::optional<std::string>& note);

} // namespace zuv::site::communities
