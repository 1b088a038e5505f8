// api/profil: a profile read by "u" (a user id or a handle), by "id", or the own profile; and
// the own profile's changes, by the body: {"action":"handle","handle"} sets the handle, a body
// with "open" is the plain update of motto, mate and openness, any other body the profile edit
// of agents, bio, links, mate and motto. The site refuses a malformed value with "gecersiz", a
// text it will not show with "icerik", a handle it keeps for itself with "ayrilmis" and one
// someone else has with 409 "alinmis". A profile that is not open is shown to its owner only.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/profile_replies.hpp"
#include "support/fake_site/areas/site_text.hpp"
#include "support/fake_site/site_areas.hpp"

namespace zuv::testing::fake_site {
namespace {

constexpr std::array<std::string_view, 5> kept_profile_handles = {"admin", "destek", "yardim",
                                                                  "zuv", "moderator"};

SiteReply profile_refused() {
    return error_reply(400, "gecersiz");
}

const Account* profile_owner_of_key(const ProfileView& view, const std::string& key) {
    if (const Account* account = view.accounts.find_by_id(key)) {
        return account;
    }
    const auto owner = view.people.handle_owner(ascii_lower(key));
    return owner ? view.accounts.find_by_id(*owner) : nullptr;
}

SiteReply read_profile(SiteStore& site, const SiteRequest& request) {
    return with_people(site, request, [&](const ProfileView& view) {
        const Account* owner = nullptr;
        if (request.query.contains("u")) {
            owner = profile_owner_of_key(view, request.query_value("u"));
        } else if (request.query.contains("id")) {
            owner = view.accounts.find_by_id(request.query_value("id"));
        } else if (view.viewer == nullptr) {
            return signed_out_reply();
        } else {
            owner = view.viewer;
        }
        const bool own = owner != nullptr && view.viewer != nullptr && owner->id == view.viewer->id;
        // A person who blocked the viewer is not there for them; one the viewer blocked still
        // is, with the block in `rel`, so that it can be lifted.
        if (owner == nullptr ||
            (!own && view.people.profile_of(owner->id).settings.profile_public != 1) ||
            (!own && view.viewer != nullptr &&
             view.ties.block_kind(owner->id, view.viewer->id) == "engel")) {
            return error_reply(404, "yok");
        }
        return json_reply(profile_json(*owner, view));
    });
}

// A text member within `limit` characters.
std::optional<std::string> profile_short_text(const nlohmann::json& body, const char* key,
                                              std::size_t limit) {
    auto text = text_member(body, key);
    if (!text || character_count(*text) > limit) {
        return std::nullopt;
    }
    return text;
}

// An array member of texts that each pass `accept`, at most `limit` of them.
template <class Accept>
std::optional<std::vector<std::string>>
profile_text_list(const nlohmann::json& body, const char* key, std::size_t limit, Accept accept) {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_array() || found->size() > limit) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    for (const nlohmann::json& item : *found) {
        if (!item.is_string() || !accept(item.get<std::string>())) {
            return std::nullopt;
        }
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

// The mate member: null for the site's own choice, else an agent id. None when malformed.
std::optional<std::optional<std::string>> profile_mate_member(const nlohmann::json& body) {
    const auto found = body.find("mate");
    if (found == body.end() || found->is_null()) {
        return std::optional<std::string>();
    }
    if (!found->is_string() || !is_agent_id(found->get<std::string>())) {
        return std::nullopt;
    }
    return std::optional<std::string>(found->get<std::string>());
}

SiteReply change_profile_handle(const ProfileView& view, const nlohmann::json& body) {
    const auto handle = text_member(body, "handle");
    if (!handle || !is_site_handle(*handle)) {
        return profile_refused();
    }
    if (std::ranges::find(kept_profile_handles, *handle) != kept_profile_handles.end()) {
        return error_reply(400, "ayrilmis");
    }
    if (holds_refused_word(*handle)) {
        return error_reply(400, "icerik");
    }
    if (const auto owner = view.people.handle_owner(*handle); owner && *owner != view.viewer->id) {
        return error_reply(409, "alinmis");
    }
    view.people.profile_of(view.viewer->id).handle = *handle;
    return json_reply(profile_json(*view.viewer, view));
}

SiteReply profile_plain_update(const ProfileView& view, const nlohmann::json& body) {
    const auto motto = profile_short_text(body, "motto", motto_limit);
    const auto mate = profile_mate_member(body);
    const auto open = body.find("open");
    if (!motto || !mate || open == body.end() || !open->is_boolean()) {
        return profile_refused();
    }
    if (holds_refused_word(*motto)) {
        return error_reply(400, "icerik");
    }
    PersonProfile& person = view.people.profile_of(view.viewer->id);
    person.motto = *motto;
    person.mate = *mate;
    person.settings.profile_public = open->get<bool>() ? 1 : 0;
    return json_reply(profile_json(*view.viewer, view));
}

SiteReply edit_profile(const ProfileView& view, const nlohmann::json& body) {
    const auto motto = profile_short_text(body, "motto", motto_limit);
    const auto bio = profile_short_text(body, "bio", bio_limit);
    const auto links = profile_text_list(body, "links", link_limit, [](const std::string& link) {
        return link.starts_with("https://");
    });
    const auto agents = profile_text_list(body, "agents", agent_limit, is_agent_id);
    const auto mate = profile_mate_member(body);
    if (!motto || !bio || !links || !agents || !mate) {
        return profile_refused();
    }
    if (holds_refused_word(*motto) || holds_refused_word(*bio)) {
        return error_reply(400, "icerik");
    }
    PersonProfile& person = view.people.profile_of(view.viewer->id);
    person.motto = *motto;
    person.bio = *bio;
    person.links = *links;
    person.agents = *agents;
    person.mate = *mate;
    return json_reply(profile_json(*view.viewer, view));
}

SiteReply change_profile(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    return with_people(site, request, [&](const ProfileView& view) {
        if (view.viewer == nullptr) {
            return signed_out_reply();
        }
        if (!body) {
            return profile_refused();
        }
        if (body->contains("action")) {
            return text_member(*body, "action") == "handle" ? change_profile_handle(view, *body)
                                                            : profile_refused();
        }
        if (body->contains("open")) {
            return profile_plain_update(view, *body);
        }
        return edit_profile(view, *body);
    });
}

constexpr Route profile_routes_table[] = {
    {"GET", "/api/profil", &read_profile},
    {"POST", "/api/profil", &change_profile},
};

} // namespace

RouteTable profile_routes() {
    return profile_routes_table;
}

} // namespace zuv::testing::fake_site
