/*
 * Builds the profile reply from the account, the stored profile and the ties, and holds the rules
 * for agent ids and handles. profile_json works on the ProfileView that with_people hands out, so
 * it runs with both the accounts' and the profiles' locks taken. It adds the standing between
 * viewer and owner last, since that part depends on who is asking. It does not decide whether the
 * profile may be seen at all; read_profile does that before calling it.
 */
#include "support/fake_site/areas/profile_replies.hpp"

#include <algorithm>
#include <string>

#include "support/fake_site/areas/site_text.hpp"
#include "support/fake_site/optional_json.hpp"

namespace zuv::testing::fake_site {
namespace {

constexpr std::size_t profile_agent_id_limit = 40;

// Compares plain ASCII ranges, so capitals and the bytes of letters such as "ş" fail whatever the
// locale.
bool profile_is_lower_or_digit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Keeps the shelf's order. With nothing pinned the result is an empty array, not null.
nlohmann::json profile_showcase(const PersonProfile& person) {
    nlohmann::json picks = nlohmann::json::array();
    for (const ShelfEntry& entry : person.shelf) {
        if (entry.pinned) {
            picks.push_back({{"slug", entry.skill}, {"title", entry.skill}, {"type", "skill"}});
        }
    }
    return picks;
}

// What the viewer may do with the owner, by the owner's settings and their standing.
nlohmann::json profile_permissions(const PersonProfile& person, const PersonRelation& relation,
                                   bool signed_in) {
    // Only the viewer's own "engel" counts; a mute ("sessiz") leaves both permissions as they are.
    // An owner who blocked the viewer is not considered here, because read_profile has already
    // answered 404.
    const bool blocked = relation.mine == "engel";
    const bool connect =
        signed_in && !blocked && relation.state == "none" && person.settings.allow_connect == 2;
    // A setting of 2 lets anyone signed in write, and 1 only those connected: with 1, state "on"
    // gives true and "none" gives false. Other values let nobody write.
    const bool message = signed_in && !blocked &&
                         (person.settings.allow_message == 2 ||
                          (person.settings.allow_message == 1 && relation.state == "on"));
    return {{"connect", connect}, {"message", message}};
}

} // namespace

nlohmann::json profile_json(const Account& owner, const ProfileView& view) {
    const Account* viewer = view.viewer;
    const PersonProfile& person = view.people.profile_of(owner.id);
    const bool own = viewer != nullptr && viewer->id == owner.id;
    nlohmann::json profile = {
        {"id", owner.id},
        {"name", owner.name},
        {"handle", optional_json(person.handle)},
        {"since", owner.joined},
        {"motto", person.motto},
        {"bio", person.bio},
        {"links", person.links},
        {"agents", person.agents},
        {"avatar", optional_json(person.avatar)},
        {"cover", optional_json(person.cover)},
        {"mate", optional_json(person.mate)},
        {"chosen", person.mate.has_value()},
        {"open", person.settings.profile_public == 1},
        {"publisher", false},
        {"verified", owner.email_verified},
        {"staff", false},
        {"me", own},
        {"feats", nlohmann::json::array()},
        {"products", nlohmann::json::array()},
        {"repos", nlohmann::json::array()},
        {"picks", profile_showcase(person)},
        {"communities", nlohmann::json::array()},
        {"connections", view.ties.connection_count(owner.id)},
    };
    // The owner falls into neither branch and gets no `rel` or `can`.
    if (viewer != nullptr && !own) {
        const PersonRelation relation{.state = view.ties.state_between(viewer->id, owner.id),
                                      .mine = view.ties.block_kind(viewer->id, owner.id)};
        profile["rel"] = {{"state", relation.state}, {"mine", optional_json(relation.mine)}};
        profile["can"] = profile_permissions(person, relation, true);
    } else if (viewer == nullptr) {
        // With signed_in false both permissions come out false, whatever the empty relation holds.
        profile["can"] = profile_permissions(person, PersonRelation{}, false);
    }
    return profile;
}

// The test for an empty text is needed because all_of is true over no characters.
bool is_agent_id(std::string_view text) {
    return !text.empty() && text.size() <= profile_agent_id_limit &&
           std::ranges::all_of(text,
                               [](char c) { return profile_is_lower_or_digit(c) || c == '-'; });
}

// The length is tested first, so front and back are not called on an empty text. "a_b" passes;
// "ab", "_ab" and "a__b" do not. Capitals are refused rather than lowered, which is why
// profile_owner_of_key can look a handle up by its lower-case form.
bool is_site_handle(std::string_view text) {
    return text.size() >= 3 && text.size() <= 20 && text.front() != '_' && text.back() != '_' &&
           text.find("__") == std::string_view::npos && std::ranges::all_of(text, [](char c) {
               return profile_is_lower_or_digit(c) || c == '_';
           });
}

} // namespace zuv::testing::fake_site
