#pragma once
// What the fake site keeps of its people beside their accounts: each account's profile (handle,
// texts, pictures, showcase shelf, privacy settings), the pictures' bytes and how one person
// stands with another. A profile comes into being with its account's first use of it, with the
// site's defaults.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zuv::testing::fake_site {

// The eight settings a person changes, as the site stores them.
struct PersonSettings {
    std::int64_t profile_public = 1; // 1 everyone sees the profile, 0 only its owner
    std::int64_t discoverable = 1;
    std::int64_t allow_connect = 2; // 2 everyone may ask to connect, 0 no one
    std::int64_t allow_message = 2; // 2 everyone, 1 connections only, 0 no one
    std::int64_t show_activity = 15;
    std::int64_t notify_app = 127;
    std::int64_t notify_mail = 0;
    std::int64_t mail_news = 0;
};

// A skill saved to the shelf; a pinned one shows in the profile's showcase.
struct ShelfEntry {
    std::string skill;
    bool pinned = false;
    std::int64_t at = 0; // when it was saved, in milliseconds
};

struct PersonProfile {
    std::optional<std::string> handle;
    std::string motto;
    std::string bio;
    std::vector<std::string> links;
    std::vector<std::string> agents;
    std::optional<std::string> mate;   // none: the site's own choice
    std::optional<std::string> avatar; // site paths under "/m/"
    std::optional<std::string> cover;
    PersonSettings settings;
    std::vector<ShelfEntry> shelf;
};

// "jpg", "webp" or "png" for a picture's media type: the end of its file name.
std::string picture_extension(const std::string& media_type);

struct StoredPicture {
    std::string media_type;
    std::string bytes;
};

// The viewer's standing with a person: the connection's state ("none", "out", "in", "on") and
// the viewer's own block or mute of them ("engel", "sessiz"), if any.
struct PersonRelation {
    std::string state = "none";
    std::optional<std::string> mine;
};

struct ProfileState {
    std::map<std::string, PersonProfile> people;   // by account id
    std::map<std::string, StoredPicture> pictures; // by site path

    PersonProfile& profile_of(const std::string& account_id);
    // The account whose handle this is.
    std::optional<std::string> handle_owner(const std::string& handle) const;

    // Keeps the picture as the account's avatar or cover ("avatar" or "cover") in place of the
    // one before; its new path, "/m/u/<id>/<kind>-<8 hex digits>.<extension>".
    std::string keep_picture(const std::string& account_id, const std::string& kind,
                             const std::string& media_type, std::string bytes);
    void drop_picture(const std::string& account_id, const std::string& kind);
};

} // namespace zuv::testing::fake_site
