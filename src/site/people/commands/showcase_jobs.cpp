/*
 * Checks the session and the skill's id, then POSTs the wanted pin state to "api/shelf". The first
 * step that fails ends the job with its own error, and success carries no data.
 */
#include "site/people/commands/showcase_jobs.hpp"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/client/text_checks.hpp"

namespace zuv::site::people {
namespace {

constexpr std::array<CodeField, 1> pin_fields = {{{"vitrin-dolu", "skill"}}};

} // namespace

std::expected<void, SiteError> pin_skill_job(SiteClient& client, const std::string& skill,
                                             bool on) {
    if (auto signed_in = require_signed_in(client); !signed_in) {
        return signed_in;
    }
    auto id = check_skill_id(skill);
    if (!id) {
        return std::unexpected(std::move(id.error()));
    }
    // The id goes out as check_skill_id returned it, not as the caller wrote it.
    const nlohmann::json body = {{"pin", on}, {"skill", std::move(*id)}};
    const auto reply = post_site_json(client, "api/shelf", body, pin_fields);
    if (!reply) {
        return std::unexpected(reply.error());
    }
    return {};
}

} // namespace zuv::site::people
