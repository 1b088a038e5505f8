/*
 * Checks the three arguments of an announcement into a body ready to send, and reads the site's
 * reply back into a result. Checking stops at the first bad argument, so a caller sees one error
 * at a time. Reading the reply has no failure of its own: a missing or odd member falls back to a
 * default.
 */
#include "site/support/updates/announcement.hpp"

#include <algorithm>
#include <cstddef>

#include "base/try.hpp"
#include "site/client/text_checks.hpp"
#include "site/support/updates/skill_key.hpp"

namespace zuv::site::support {
namespace {

constexpr std::size_t longest_version = 40;
constexpr std::size_t shortest_note = 3;
constexpr std::size_t longest_note = 500;

bool is_version_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.' || c == '_';
}

std::expected<std::optional<std::string>, SiteError>
check_version(const std::optional<std::string>& version) {
    if (!version) {
        return std::nullopt;
    }
    const std::string_view kept = trim_white_space(*version);
    if (kept.empty()) {
        return std::nullopt;
    }
    // The size is counted in bytes, which equals characters for any version that passes, since
    // every allowed character is ASCII.
    if (kept.size() > longest_version || !std::ranges::all_of(kept, is_version_char)) {
        return std::unexpected(make_validation_error("gecersiz", "version"));
    }
    return std::string(kept);
}

} // namespace

std::expected<AnnouncementBody, SiteError>
check_announcement(const std::string& skill, const std::optional<std::string>& version,
                   const std::string& note) {
    std::string key = normalize_skill_key(skill);
    // A "u:" key passes check_skill_key, so the prefix is tested separately: "U:abc" becomes
    // "u:abc" and is refused here.
    if (!key.starts_with("k:") || !check_skill_key(key)) {
        return std::unexpected(make_validation_error("gecersiz", "skill"));
    }
    std::optional<std::string> kept_version = ZUV_TRY(check_version(version));
    std::string kept_note = ZUV_TRY(check_text_length(note, shortest_note, longest_note, "note"));
    return AnnouncementBody{
        .skill = std::move(key), .note = std::move(kept_note), .version = std::move(kept_version)};
}

AnnounceResult read_announce_result(const nlohmann::json& reply,
                                    const std::optional<std::string>& sent_version) {
    const auto verified = reply.is_object() ? reply.find("verified") : reply.end();
    // An absent "status" gives review, but a status present with an unrecognised word stays
    // unknown. An empty "version" text in the reply still wins over the one sent.
    return AnnounceResult{
        .status = map_review_status(reply).value_or(ReviewStatus::review),
        .version = read_reply_text(reply, "version").value_or(sent_version.value_or("")),
        .verified = verified != reply.end() && verified->is_boolean() && verified->get<bool>(),
    };
}

} // namespace zuv::site::support
