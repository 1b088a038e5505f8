#pragma once
// A new version of a catalogue skill announced by the signed-in user: its checked arguments,
// the body sent to the site and the answer made of the site's reply.

#include <expected>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "json/schema.hpp"
#include "site/client/site_error.hpp"
#include "site/support/updates/update_rows.hpp"

namespace zuv::site::support {

// Sent as {"skill","note","version"?}: no "version" key when none was given.
struct AnnouncementBody {
    std::string skill;
    std::string note;
    std::optional<std::string> version;
};

constexpr auto json_schema(json::tag<AnnouncementBody>) {
    using namespace zuv::json;
    using B = AnnouncementBody;
    return record<B>("AnnouncementBody", defaulted("skill", &B::skill), defaulted("note", &B::note),
                     optional("version", &B::version).omit_if_absent());
}

struct AnnounceResult {
    ReviewStatus status = ReviewStatus::review;
    std::string version; // as the site recorded it, else as sent, else empty
    bool verified = false;
};

constexpr auto json_schema(json::tag<AnnounceResult>) {
    using namespace zuv::json;
    using R = AnnounceResult;
    return record<R>("AnnounceResult", defaulted("status", &R::status),
                     defaulted("version", &R::version), defaulted("verified", &R::verified));
}

// The arguments in order, each failing at once with validation "gecersiz" or the length codes:
// the skill trimmed and in ASCII lower case, a "k:" key; the version trimmed, blank counting as
// none, at most 40 ASCII letters, digits, "+", "-", "." and "_"; the note trimmed, 3 to 500
// UTF-16 code units.
[[nodiscard]] std::expected<AnnouncementBody, SiteError>
check_announcement(const std::string& skill, const std::optional<std::string>& version,
                   const std::string& note);

// A reply without "status" is under review; the version is the reply's, else the one sent.
[[nodiscard]] AnnounceResult read_announce_result(const nlohmann::json& reply,
                                                  const std::optional<std::string>& sent_version);

} // namespace zuv::site::support
