// A community's management by its owner and moderators: POST "api/communities/{id}" (an edit;
// the owner or the bit 16), DELETE "api/communities/{id}" (the owner), the member actions on
// ".../members" (membership_action in community_routes.cpp hands them here), the pictures
// "m/community/{id}/{avatar|cover}" (raw bytes, the owner or the bit 16; {"url"} of the path
// that "m/c/{id}/{file}" serves) and their removal through "api/media"; every one of these
// writes an entry of the community's audit log (FakeSite::community_audit). A moderator acts only
// with the permission bit the action needs: 1 the requests and invitations, 2 removals and bans;
// roles, masks and the ownership offer are the owner's. An offer lapses at its `until` on the
// site's clock (POST /__fake/clock). The insights and the log are read in
// community_insight_routes.cpp.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/community_insights.hpp"
#include "support/fake_site/areas/community_view.hpp"
#include "support/fake_site/areas/picture_checks.hpp"
#include "support/fake_site/areas/site_text.hpp"
#include "support/fake_site/optional_json.hpp"
#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"
#include "support/fake_site/store/site_tokens.hpp"

namespace zuv::testing::fake_site {
namespace {

constexpr std::int64_t manage_requests_bit = 1;
constexpr std::int64_t manage_members_bit = 2;
constexpr std::int64_t manage_edit_bit = 16;
// The mask a new moderator gets when the request names none: 15 is 1 + 2 + 4 + 8, so it covers the
// request and member bits but lacks 16, which edits and pictures ask for.
constexpr std::int64_t new_moderator_perms = 15;
// Upper bound of an accepted mask, the seven low bits set: 127 passes and 128 is refused. A former
// owner gets the whole of it after a handover, and community_page writes the same 127 out for the
// owner, so the two must change together.
constexpr std::int64_t all_moderator_perms = 127;
constexpr std::size_t community_moderator_limit = 10;
// Seven days come to 604,800,000 ms. An offer made at 1,000 on the site's clock therefore gets an
// `until` of 604,801,000.
constexpr std::int64_t ownership_offer_days_ms = 7LL * 24 * 60 * 60 * 1000;
// A name listed here is taken away from the ordinary membership actions and sent to
// manage_member_action. Each name needs its own branch there or in act_on_community_member,
// because the last branch of that function treats whatever reaches it as "devir" and would open an
// ownership offer.
constexpr std::array<std::string_view, 11> management_actions = {
    "kabul", "reddet", "davet", "at",          "yasakla",    "yasak-kaldir",
    "rol",   "izin",   "devir", "devir-iptal", "devir-kabul"};
// The accepted values of an edit's "slow", matched exactly: 30 passes and 45 is refused. 0
// switches it off, and community_page then shows null in its place.
constexpr std::array<std::int64_t, 5> community_slow_steps = {0, 10, 30, 60, 300};

// A 204 carries no body, so the content type is cleared along with it. Deletion of a community and
// removal of a picture both answer with this.
SiteReply manage_no_content() {
    SiteReply reply;
    reply.status = 204;
    reply.content_type.clear();
    return reply;
}

// The person's membership after an action, with the community's open offer.
nlohmann::json managed_member_result(const SiteCommunity& community, const std::string& account,
                                     std::int64_t now) {
    // Looked up again after the action instead of being passed in, because several actions erase
    // the entry. Somebody just removed or unbanned comes back with a null state, role and perms,
    // while the open offer is still reported.
    const CommunityMembership* membership = community.membership_of(account);
    nlohmann::json result = {{"state", nullptr},
                             {"role", nullptr},
                             {"perms", nullptr},
                             {"transfer", transfer_json(community, now)}};
    if (membership != nullptr) {
        result["state"] = membership->state;
        result["role"] = optional_json(membership->role);
        // The mask is shown for a moderator alone. The owner's stored mask is 0 and would read as
        // having no rights, so the owner gets null here, as a plain member does.
        result["perms"] =
            membership->role == "yonetici" ? nlohmann::json(membership->perms) : nlohmann::json();
    }
    return result;
}

// Counts sitting moderators for the limit in the "rol" action. The owner has the role "sahip" and
// is not counted, so a full community has ten moderators beside its owner.
std::size_t community_moderator_count(const SiteCommunity& community) {
    return static_cast<std::size_t>(std::ranges::count_if(community.members, [](const auto& entry) {
        return entry.second.state == "uye" && entry.second.role == "yonetici";
    }));
}

// The account a member action names: a user id, else the owner of that handle; resolved before
// the community's lock is taken.
std::optional<std::string> manage_named_account(SiteStore& site, const std::string& user) {
    // The accounts and the profiles are asked one after the other, so neither callback runs inside
    // the other. An id wins over a handle: when the text matches an account id, the handles are
    // not consulted.
    const bool is_account = site.accounts.with_state(
        [&](AccountState& accounts) { return accounts.accounts.contains(user); });
    if (is_account) {
        return user;
    }
    // Gives nothing when no handle matches either, which manage_member_action turns into a 404
    // "kullanici-yok".
    return site.profiles.with_state(
        [&](const ProfileState& people) { return people.handle_owner(user); });
}

// What one action works on, bundled for the two functions that carry actions out. Its references
// point into the site's state and the viewer's account, so it must not outlive the
// with_visible_community callback that builds it.
struct ManageActionContext {
    SiteCommunity& community;
    CommunityState& communities;
    const std::string& actor;
    std::int64_t now;
};

// The action on `target` once the actor may take it; the refusal's reply else.
SiteReply act_on_community_member(ManageActionContext context, const std::string& action,
                                  const std::string& target, const nlohmann::json& body) {
    // Each branch checks the target's present state first and returns its refusal before it
    // changes anything, so a reply other than 200 means the community is as it was. The caller
    // relies on this when it records successful actions alone.
    SiteCommunity& community = context.community;
    auto found = community.members.find(target);
    CommunityMembership* membership = found == community.members.end() ? nullptr : &found->second;
    // A copy of the state, with the empty string standing for no membership. The branches compare
    // it without a null check, and it keeps the old value while `becomes` rewrites the entry.
    const std::string state = membership != nullptr ? membership->state : "";
    // Moves the target to a new state and stamps the time, creating the entry if there is none, as
    // for an invitation or a ban of an outsider. Leaving "uye" also strips role and mask, so a
    // banned moderator does not get them back through a later invitation.
    const auto becomes = [&](const std::string& new_state) {
        CommunityMembership& entry = community.members[target];
        entry.state = new_state;
        entry.at = context.now;
        if (new_state != "uye") {
            entry.role.reset();
            entry.perms = 0;
        }
    };
    // An ownership offer must not outlive the standing it was based on. Removal, a ban and
    // demotion call this; otherwise the person could still accept and become the owner. An offer
    // to someone else is left alone.
    const auto drop_offer_to_target = [&] {
        if (community.transfer && community.transfer->to == target) {
            community.transfer.reset();
        }
    };
    if (action == "kabul") {
        if (state != "istek") {
            return error_reply(409, "istek-yok");
        }
        becomes("uye");
    } else if (action == "reddet") {
        // Covers both directions of a pending entry: a request is turned down, and an invitation
        // not yet answered is taken back. The entry is erased, so the person can ask or be invited
        // again.
        if (state != "istek" && state != "davet") {
            return error_reply(409, "istek-yok");
        }
        community.members.erase(target);
    } else if (action == "davet") {
        // The refusal's code is the state itself, so the caller learns why: "uye", "yasakli" or
        // "davet". A banned person has to be unbanned before an invitation can go out.
        if (state == "uye" || state == "yasakli" || state == "davet") {
            return error_reply(409, state);
        }
        // A request and an invitation together are consent from both sides, so inviting somebody
        // whose state is "istek" makes them a member at once. Without a request the entry becomes
        // "davet" and waits for the person.
        becomes(state == "istek" ? "uye" : "davet");
    } else if (action == "at") {
        if (state != "uye") {
            return error_reply(409, "uye-degil");
        }
        drop_offer_to_target();
        community.members.erase(target);
    } else if (action == "yasakla") {
        // No state is demanded here: a member, a person with a pending request or a complete
        // outsider can be banned. Repeating a ban succeeds too and renews its time stamp.
        drop_offer_to_target();
        becomes("yasakli");
    } else if (action == "yasak-kaldir") {
        if (state != "yasakli") {
            return error_reply(409, "yasakli-degil");
        }
        // Lifting a ban erases the entry and does not restore membership, so the person starts
        // over as an outsider.
        community.members.erase(target);
    } else if (action == "rol") {
        const auto role = text_member(body, "role");
        // The state is tested first, and "uye" implies that an entry exists, which is what lets
        // the rest of this branch follow `membership` without a null check. Only "uye" and
        // "yonetici" can be given; "sahip" changes hands through the offer alone.
        if (state != "uye" || !role || (*role != "uye" && *role != "yonetici")) {
            return error_reply(400, "gecersiz");
        }
        if (*role == "yonetici") {
            const auto perms = body.find("perms");
            // The mask may be left out, but one that is sent must be an integer from 0 to 127. The
            // type is tested before the comparisons, so text or a fraction gets the 400 as well.
            if (perms != body.end() &&
                (!perms->is_number_integer() || *perms < 0 || *perms > all_moderator_perms)) {
                return error_reply(400, "gecersiz");
            }
            // The limit applies to a promotion, not to a new mask for a sitting moderator. With
            // ten moderators, sending "yonetici" for one of them still works, while an eleventh
            // person gets "cok-yonetici".
            if (membership->role != "yonetici" &&
                community_moderator_count(community) >= community_moderator_limit) {
                return error_reply(409, "cok-yonetici");
            }
            membership->role = "yonetici";
            // A sitting moderator sent "yonetici" without a mask falls back to 15, whatever the
            // mask was before. The "izin" action changes the mask and insists on being given one.
            membership->perms =
                perms != body.end() ? perms->get<std::int64_t>() : new_moderator_perms;
        } else {
            // An offer can be made to a moderator alone, so demotion withdraws it. A plain member
            // is stored with an empty role and a mask of 0; the time of joining stays untouched.
            drop_offer_to_target();
            membership->role.reset();
            membership->perms = 0;
        }
    } else if (action == "izin") {
        const auto perms = body.find("perms");
        // The order of the tests matters: "uye" guarantees that the entry exists before its role
        // is read, and the search for "perms" must have succeeded before its value is looked at.
        if (state != "uye" || membership->role != "yonetici" || perms == body.end() ||
            !perms->is_number_integer() || *perms < 0 || *perms > all_moderator_perms) {
            return error_reply(400, "gecersiz");
        }
        membership->perms = perms->get<std::int64_t>();
    } else { // "devir"
        // The "devir" action: the person offered must already be a moderator. Nothing changes
        // hands yet; the offer waits for "devir-kabul" in answer_ownership_offer.
        if (state != "uye" || membership->role != "yonetici") {
            return error_reply(409, "yonetici-degil");
        }
        // Replaces an offer still open, to the same person or another, and starts the seven days
        // afresh. A community holds one offer at a time.
        community.transfer =
            OwnershipOffer{.to = target, .until = context.now + ownership_offer_days_ms};
    }
    return json_reply(managed_member_result(community, target, context.now));
}

// The bits a moderator needs for the action; none when only the owner may take it.
std::optional<std::int64_t> moderator_action_bits(const std::string& action) {
    // Must stay in step with the branches of act_on_community_member: an action not named in this
    // function counts as the owner's alone.
    if (action == "kabul" || action == "reddet" || action == "davet") {
        return manage_requests_bit;
    }
    if (action == "at" || action == "yasakla" || action == "yasak-kaldir") {
        return manage_members_bit;
    }
    return std::nullopt;
}

// The actor's own answer to the open offer: withdrawn by the owner or declined by the person
// offered ("devir-iptal"), or accepted by that person before it lapses ("devir-kabul").
SiteReply answer_ownership_offer(ManageActionContext context, const std::string& action) {
    SiteCommunity& community = context.community;
    // Asked with the request's time, so an offer past its `until` is answered like one that was
    // never made, with 409 "devir-yok".
    const OwnershipOffer* offer = community.open_transfer(context.now);
    const bool owner = community.owner == context.actor;
    // Acceptance is open to the person offered and to nobody else, the owner included. Withdrawal
    // is open to both sides. Everyone else gets the same "devir-yok" as when there is no offer, so
    // the reply does not tell them that one exists.
    if (offer == nullptr || (action == "devir-kabul" ? offer->to != context.actor
                                                     : !owner && offer->to != context.actor)) {
        return error_reply(409, "devir-yok");
    }
    // Copied before the reset, because the offer belongs to the community and its text is needed
    // below for the new owner and the audit entry.
    const std::string to = offer->to;
    community.transfer.reset();
    if (action == "devir-kabul") {
        // The old owner's entry is found through community.owner, so it has to be changed before
        // that field is overwritten. The old owner stays on as a moderator with the mask 127.
        CommunityMembership& previous = community.members[community.owner];
        previous.role = "yonetici";
        previous.perms = all_moderator_perms;
        // The role "sahip" and community.owner must name the same person: deletion and the
        // management actions go by the field, while community_page goes by the role. Both are
        // therefore set in this one step. The mask drops to 0, as for a founder.
        CommunityMembership& next = community.members[to];
        next.role = "sahip";
        next.perms = 0;
        community.owner = to;
    }
    context.communities.record(community, AuditEntry{.id = 0,
                                                     .at = context.now,
                                                     .actor = context.actor,
                                                     .action = action,
                                                     .target_user = to,
                                                     .target = std::nullopt,
                                                     .detail = std::nullopt});
    // Shows the actor's own membership, not the target's: whoever accepted sees "sahip", and an
    // owner who withdrew the offer sees an unchanged role and a null transfer.
    return json_reply(managed_member_result(community, context.actor, context.now));
}

// Called after the action has succeeded, so "role" is known to be text by then. A body of role
// "yonetici" with perms 7 gives "yonetici 7"; without perms it gives "yonetici" alone, and the
// default mask is not spelled out.
std::string manage_audit_detail(const std::string& action, const nlohmann::json& body) {
    if (action == "rol") {
        return body.value("role", "") +
               (body.contains("perms") ? " " + body["perms"].dump() : std::string());
    }
    if (action == "izin") {
        // The body is const, and reading a missing key of a const json object with [] is
        // undefined, so the key is tested first.
        return body.contains("perms") ? body["perms"].dump() : std::string();
    }
    return {};
}

// The site's checks of an edit's fields, as far as the fake keeps them; none when they pass.
std::optional<SiteReply> refuse_community_edit(const nlohmann::json& body) {
    // Runs over the whole body before edit_community writes a field, so a refused edit is not
    // applied in part. It also settles the types, which lets the writes there convert the values
    // without throwing. A key that is absent passes.
    const auto name = body.find("name");
    if (name != body.end()) {
        if (!name->is_string() || character_count(name->get<std::string>()) < 3 ||
            character_count(name->get<std::string>()) > 60) {
            return error_reply(400, "gecersiz");
        }
        // The words are looked for anywhere in the name, so "Gayriresmi" is refused for the
        // "resmi" within it. is_reserved_community_name applies the same rule to new communities
        // from its own list; a word added to one has to be added to the other.
        const std::string lower = ascii_lower(name->get<std::string>());
        if (lower.find("zuv") != std::string::npos || lower.find("resmi") != std::string::npos) {
            return error_reply(400, "ayrilmis");
        }
    }
    const auto visibility = body.find("visibility");
    if (visibility != body.end() &&
        (!visibility->is_string() ||
         std::ranges::find(community_visibilities, visibility->get<std::string>()) ==
             community_visibilities.end())) {
        return error_reply(400, "gecersiz");
    }
    const auto slow = body.find("slow");
    if (slow != body.end() && (!slow->is_number_integer() ||
                               std::ranges::find(community_slow_steps, slow->get<std::int64_t>()) ==
                                   community_slow_steps.end())) {
        return error_reply(400, "gecersiz");
    }
    for (const char* text_key : {"about", "rules"}) {
        const auto value = body.find(text_key);
        if (value != body.end() && !value->is_string()) {
            return error_reply(400, "gecersiz");
        }
    }
    // Null is let through for the category, where it clears the field; "about" and "rules" accept
    // text alone and are emptied with an empty string.
    const auto category = body.find("category");
    if (category != body.end() && !category->is_string() && !category->is_null()) {
        return error_reply(400, "gecersiz");
    }
    const auto agents = body.find("agents");
    // An empty array passes and clears the list. One element that is not text refuses the whole
    // edit.
    if (agents != body.end() &&
        (!agents->is_array() ||
         !std::ranges::all_of(*agents, [](const nlohmann::json& a) { return a.is_string(); }))) {
        return error_reply(400, "gecersiz");
    }
    return std::nullopt;
}

SiteReply edit_community(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const std::int64_t now = site.clock.now_ms();
    return with_visible_community(site, request, [&](CommunityView view, SiteCommunity& community) {
        // The permission is tested before the body, so somebody without the right gets 403 even
        // for a malformed edit. The viewer is used without a null check, which relies on
        // with_visible_community calling back for a signed-in viewer alone.
        if (!community.may(view.viewer->id, manage_edit_bit)) {
            return error_reply(403, "yetki");
        }
        if (!body || body->empty()) {
            return error_reply(400, "gecersiz");
        }
        if (auto refusal = refuse_community_edit(*body)) {
            return std::move(*refusal);
        }
        // Collects the names of the fields written, for the audit entry. The json object iterates
        // its keys in sorted order, so a body with "slow" and "name" gives "name,slow", whatever
        // order they were sent in.
        std::string keys;
        for (const auto& [key, value] : body->items()) {
            if (key == "name") {
                community.name = value.get<std::string>();
            } else if (key == "about") {
                community.about = value.get<std::string>();
            } else if (key == "rules") {
                community.rules = value.get<std::string>();
            } else if (key == "category") {
                community.category =
                    value.is_null() ? std::nullopt : std::optional(value.get<std::string>());
            } else if (key == "agents") {
                community.agents = value.get<std::vector<std::string>>();
            } else if (key == "visibility") {
                community.visibility = value.get<std::string>();
            } else if (key == "slow") {
                community.chat.slow = value.get<std::int64_t>();
            } else {
                // An unknown key is passed over, neither refused nor added to the list of changed
                // fields.
                continue;
            }
            keys += (keys.empty() ? "" : ",") + key;
        }
        view.communities.record(community, AuditEntry{.id = 0,
                                                      .at = now,
                                                      .actor = view.viewer->id,
                                                      .action = "duzen",
                                                      .target_user = std::nullopt,
                                                      .target = std::nullopt,
                                                      .detail = keys});
        return json_reply({{"ok", true}});
    });
}

SiteReply delete_community(SiteStore& site, const SiteRequest& request) {
    return with_visible_community(site, request, [&](CommunityView view, SiteCommunity& community) {
        // Checked against the owner field and not a permission bit, so a moderator with the full
        // mask cannot delete either.
        if (community.owner != view.viewer->id) {
            return error_reply(403, "yetki");
        }
        // The pictures are kept beside the communities and would stay behind, so they are removed
        // by path while the id can still be read. The closing slash keeps an id that merely begins
        // with the same characters from matching. The audit log is part of the community and goes
        // with it, so no entry is written.
        const std::string prefix = "/m/c/" + community.id + "/";
        std::erase_if(view.communities.pictures,
                      [&](const auto& entry) { return entry.first.starts_with(prefix); });
        std::erase_if(view.communities.communities,
                      [&](const SiteCommunity& c) { return c.id == community.id; });
        return manage_no_content();
    });
}

SiteReply upload_community_picture(SiteStore& site, const SiteRequest& request) {
    const std::string kind = request.param("kind");
    // Settled before the community is looked up: another kind makes this an unknown path, hence
    // 404 and not 400.
    if (kind != "avatar" && kind != "cover") {
        return error_reply(404, "yok");
    }
    const std::int64_t now = site.clock.now_ms();
    return with_visible_community(site, request, [&](CommunityView view, SiteCommunity& community) {
        if (!community.may(view.viewer->id, manage_edit_bit)) {
            return error_reply(403, "yetki");
        }
        const std::string media_type = content_type_of(request);
        // The declared type is checked against the bytes themselves, and before the size, so an
        // oversized body that is not the picture it claims to be gets "gorsel" and not "buyuk".
        if (!bytes_show(media_type, request.body)) {
            return error_reply(400, "gorsel");
        }
        // A cover and an avatar have separate limits. A body of exactly the limit passes.
        if (request.body.size() > (kind == "cover" ? cover_picture_limit : avatar_picture_limit)) {
            return error_reply(413, "buyuk");
        }
        std::optional<std::string>& slot = kind == "cover" ? community.cover : community.avatar;
        // The old picture has to go while the slot still holds its path. Once the slot is
        // overwritten nothing refers to that entry any more, and it would stay in the store.
        if (slot) {
            view.communities.pictures.erase(*slot);
        }
        // The random part gives a replacement a new address, so a client that keeps pictures by
        // URL does not go on showing the old one. This string is also the key of the store, so its
        // "/m/c/" must agree with the route table and with the prefix in delete_community.
        slot = "/m/c/" + community.id + "/" + kind + "-" + random_hex(4) + "." +
               picture_extension(media_type);
        view.communities.pictures[*slot] = StoredPicture{media_type, request.body};
        view.communities.record(community, AuditEntry{.id = 0,
                                                      .at = now,
                                                      .actor = view.viewer->id,
                                                      .action = "gorsel",
                                                      .target_user = std::nullopt,
                                                      .target = kind,
                                                      .detail = media_type});
        return json_reply({{"url", *slot}});
    });
}

SiteReply serve_community_picture(SiteStore& site, const SiteRequest& request) {
    // Looks the picture up by the whole request path, as upload_community_picture stored it; the
    // route's {id} and {file} are not read. The optional holds a copy, so the reply can be built
    // after the state has been let go.
    return picture_reply(site.communities.with_state([&](const CommunityState& state) {
        const auto found = state.pictures.find(request.path);
        return found == state.pictures.end() ? std::nullopt
                                             : std::optional<StoredPicture>(found->second);
    }));
}

// The names in braces are what the handlers pass to request.param: upload_community_picture reads
// {kind}, so renaming it here would make every upload a 404.
constexpr Route community_manage_routes_table[] = {
    {"POST", "/api/communities/{id}", &edit_community},
    {"DELETE", "/api/communities/{id}", &delete_community},
    {"POST", "/m/community/{id}/{kind}", &upload_community_picture},
    {"GET", "/m/c/{id}/{file}", &serve_community_picture},
    {"GET", "/api/communities/{id}/icgoru", &community_insights},
    {"GET", "/api/communities/{id}/denetim", &community_audit_page},
};

} // namespace

nlohmann::json transfer_json(const SiteCommunity& community, std::int64_t now) {
    // A lapsed offer gives null just like none at all, so callers need not compare `until`
    // themselves.
    const OwnershipOffer* offer = community.open_transfer(now);
    return offer != nullptr ? nlohmann::json{{"to", offer->to}, {"until", offer->until}}
                            : nlohmann::json();
}

bool is_management_action(std::string_view action) {
    return std::ranges::find(management_actions, action) != management_actions.end();
}

SiteReply manage_member_action(SiteStore& site, const SiteRequest& request,
                               const nlohmann::json& body) {
    // The clock is read once, so the session check, the lapse of an offer, the membership's time
    // stamp and the audit entry agree on one instant.
    const std::int64_t now = site.clock.now_ms();
    const bool signed_in = site.accounts.with_state([&](AccountState& accounts) {
        return accounts.session_account(request.session_cookie(), now) != nullptr;
    });
    if (!signed_in) {
        return signed_out_reply();
    }
    // The caller has already matched the action against is_management_action. Sign-in was settled
    // above, so a signed-out request gets its refusal before it could learn whether a user exists.
    const std::string action = body.value("action", "");
    // The answers to an offer concern the actor, so they need no "user" in the body; the other
    // actions must name one.
    const bool offer_answer = action == "devir-iptal" || action == "devir-kabul";
    std::optional<std::string> target;
    if (!offer_answer) {
        const auto user = text_member(body, "user");
        if (!user) {
            return error_reply(400, "gecersiz");
        }
        target = manage_named_account(site, *user);
        if (!target) {
            return error_reply(404, "kullanici-yok");
        }
    }
    return with_visible_community(site, request, [&](CommunityView view, SiteCommunity& community) {
        const ManageActionContext context{community, view.communities, view.viewer->id, now};
        if (offer_answer) {
            return answer_ownership_offer(context, action);
        }
        const std::optional<std::int64_t> bits = moderator_action_bits(action);
        // Without a bit the action belongs to the owner alone. This is decided before the target's
        // standing is looked at.
        const bool allowed =
            bits ? community.may(view.viewer->id, *bits) : community.owner == view.viewer->id;
        if (!allowed) {
            return error_reply(403, "yetki");
        }
        // Nobody acts on the owner, and a moderator not on another moderator.
        const CommunityMembership* subject = community.membership_of(*target);
        // Acting on oneself is refused too, which keeps a moderator from removing or banning
        // themselves here. The owner may act on moderators. A moderator who invites another
        // moderator gets this 403, not the 409 "uye" that the action itself would give.
        if (*target == community.owner || *target == view.viewer->id ||
            (community.owner != view.viewer->id && subject != nullptr &&
             subject->role == "yonetici")) {
            return error_reply(403, "yetki");
        }
        SiteReply reply = act_on_community_member(context, action, *target, body);
        // Refusals leave no entry in the log. Offer answers returned earlier and write their own
        // entry in answer_ownership_offer, so they are not recorded twice.
        if (reply.status == 200) {
            const std::string detail = manage_audit_detail(action, body);
            view.communities.record(
                community,
                AuditEntry{.id = 0,
                           .at = now,
                           .actor = view.viewer->id,
                           .action = action,
                           .target_user = *target,
                           .target = std::nullopt,
                           .detail = detail.empty() ? std::nullopt : std::optional(detail)});
        }
        return reply;
    });
}

SiteReply remove_community_picture(SiteStore& site, const SiteRequest& request) {
    const std::string kind = request.query_value("kind");
    const std::string key = request.query_value("community");
    const std::int64_t now = site.clock.now_ms();
    return with_communities(site, request, [&](CommunityView view) {
        // Goes through with_communities, where the viewer may be null, so sign-in and visibility
        // are checked here by hand. A hidden community answers 404, as if it did not exist.
        if (view.viewer == nullptr) {
            return signed_out_reply();
        }
        SiteCommunity* community = view.communities.find(key);
        if (community == nullptr || !may_see(*community, view.viewer)) {
            return error_reply(404, "yok");
        }
        if (!community->may(view.viewer->id, manage_edit_bit)) {
            return error_reply(403, "yetki");
        }
        if (kind != "avatar" && kind != "cover") {
            return error_reply(400, "gecersiz");
        }
        std::optional<std::string>& slot = kind == "cover" ? community->cover : community->avatar;
        // Removing a picture that is not there is no error: it answers 204 and is logged all the
        // same. Otherwise the stored bytes go first, while the slot still holds their key.
        if (slot) {
            view.communities.pictures.erase(*slot);
            slot.reset();
        }
        // An upload and a removal share the action "gorsel". They are told apart by the detail,
        // which holds the media type for an upload and is empty here.
        view.communities.record(*community, AuditEntry{.id = 0,
                                                       .at = now,
                                                       .actor = view.viewer->id,
                                                       .action = "gorsel",
                                                       .target_user = std::nullopt,
                                                       .target = kind,
                                                       .detail = std::nullopt});
        return manage_no_content();
    });
}

RouteTable community_manage_routes() {
    return community_manage_routes_table;
}

} // namespace zuv::testing::fake_site
