#pragma once
// A person's profile: the site's reply (`RawProfile`) and the record answered to the interface
// (`Profile`), which keeps the reply's fields in the same order less what `profile_from_raw`
// drops.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/lenient.hpp"
#include "json/schema.hpp"
#include "site/people/records/activity.hpp"
#include "site/people/records/profile_parts.hpp"

namespace zuv::site::people {

struct RawProfile {
    std::string id;
    std::string name;
    std::optional<std::string> handle;
    std::optional<std::int64_t> since;
    std::string motto;
    std::string bio;
    std::vector<std::string> links;
    std::vector<std::string> agents;
    std::optional<std::string> avatar;
    std::optional<std::string> cover;
    std::optional<std::string> mate;
    bool chosen = false; // the person picked `mate` themselves
    bool open = false;
    bool publisher = false;
    bool verified = false;
    bool staff = false;
    bool me = false;
    std::vector<Feat> feats;
    std::vector<ProfileProduct> products;
    std::vector<std::string> repos;
    std::vector<RawPick> picks;
    std::optional<RawActivity> activity;
    std::vector<ProfileCommunity> communities;
    std::int64_t connections = 0;
    std::optional<Relation> rel;
    std::optional<ProfileCan> can;
};

constexpr auto json_schema(json::tag<RawProfile>) {
    using namespace zuv::json;
    using P = RawProfile;
    return record<P>("RawProfile", with_reader("id", &P::id, lenient_text),
                     with_reader("name", &P::name, lenient_text),
                     with_reader("handle", &P::handle, lenient_optional_text),
                     with_reader("since", &P::since, lenient_time),
                     with_reader("motto", &P::motto, lenient_text),
                     with_reader("bio", &P::bio, lenient_text),
                     with_reader("links", &P::links, lenient_text_list),
                     with_reader("agents", &P::agents, lenient_text_list),
                     with_reader("avatar", &P::avatar, lenient_optional_text),
                     with_reader("cover", &P::cover, lenient_optional_text),
                     with_reader("mate", &P::mate, lenient_optional_text),
                     with_reader("chosen", &P::chosen, lenient_flag),
                     with_reader("open", &P::open, lenient_flag),
                     with_reader("publisher", &P::publisher, lenient_flag),
                     with_reader("verified", &P::verified, lenient_flag),
                     with_reader("staff", &P::staff, lenient_flag),
                     with_reader("me", &P::me, lenient_flag), defaulted("feats", &P::feats),
                     defaulted("products", &P::products),
                     with_reader("repos", &P::repos, lenient_text_list),
                     defaulted("picks", &P::picks), optional("activity", &P::activity),
                     defaulted("communities", &P::communities),
                     with_reader("connections", &P::connections, lenient_integer),
                     optional("rel", &P::rel), optional("can", &P::can))
        .allow_array();
}

struct Profile {
    std::string id;
    std::string name;
    std::optional<std::string> handle;
    std::optional<std::int64_t> since;
    std::string motto;
    std::string bio;
    std::vector<std::string> links; // the first three https links
    std::vector<std::string> agents;
    std::optional<std::string> avatar;
    std::optional<std::string> cover;
    std::optional<std::string> mate;
    bool chosenMate = false;
    bool open = false;
    bool publisher = false;
    bool verified = false;
    bool staff = false;
    bool me = false;
    std::vector<Feat> feats; // those with a key
    std::vector<ProfileProduct> products;
    std::vector<std::string> repos;
    std::vector<ProfilePick> picks;
    std::optional<ProfileActivity> activity;
    std::vector<ProfileCommunity> communities;
    std::int64_t connections = 0;
    std::optional<Relation> rel; // absent when the site gave no state
    std::optional<ProfileCan> can;
};

constexpr auto json_schema(json::tag<Profile>) {
    using namespace zuv::json;
    using P = Profile;
    return record<P>("Profile", defaulted("id", &P::id), defaulted("name", &P::name),
                     defaulted("handle", &P::handle), defaulted("since", &P::since),
                     defaulted("motto", &P::motto), defaulted("bio", &P::bio),
                     defaulted("links", &P::links), defaulted("agents", &P::agents),
                     defaulted("avatar", &P::avatar), defaulted("cover", &P::cover),
                     defaulted("mate", &P::mate), defaulted("chosenMate", &P::chosenMate),
                     defaulted("open", &P::open), defaulted("publisher", &P::publisher),
                     defaulted("verified", &P::verified), defaulted("staff", &P::staff),
                     defaulted("me", &P::me), defaulted("feats", &P::feats),
                     defaulted("products", &P::products), defaulted("repos", &P::repos),
                     defaulted("picks", &P::picks), defaulted("activity", &P::activity),
                     defaulted("communities", &P::communities),
                     defaulted("connections", &P::connections), defaulted("rel", &P::rel),
                     defaulted("can", &P::can))
        .allow_array();
}

// The profile answered for a reply: links that begin "https://" (the first three), feats with a
// key, picks that name an item, a relation only with a state, `chosen` as `chosenMate`.
[[nodiscard]] Profile profile_from_raw(RawProfile raw);

// The pick as the interface opens it: by its slug ("zuv-live:" and the slug as its live id),
// else by its id; none when it has neither.
[[nodiscard]] std::optional<ProfilePick> profile_entry_from_raw(RawPick raw);

} // namespace zuv::site::people
