/*
 * Keeps each profile's picture slots and the stored bytes in step: a slot holds the very path that
 * is the key in `pictures`, so keeping or dropping a picture changes both. The picture methods
 * reach the profile through profile_of, which creates a default one for an unknown id. Nothing
 * here takes a lock; that is left to the LockedState around it.
 */
#include "support/fake_site/store/profile_state.hpp"

#include "support/fake_site/store/site_tokens.hpp"

namespace zuv::testing::fake_site {
std::string picture_extension(const std::string& media_type) {
    if (media_type == "image/jpeg") {
        return "jpg";
    }
    if (media_type == "image/webp") {
        return "webp";
    }
    // Any other type, "image/gif" for one, gets this ending; StoredPicture still keeps the type as
    // it was sent.
    return "png";
}

PersonProfile& ProfileState::profile_of(const std::string& account_id) {
    return people[account_id];
}

std::optional<std::string> ProfileState::handle_owner(const std::string& handle) const {
    for (const auto& [id, person] : people) {
        if (person.handle == handle) {
            return id;
        }
    }
    return std::nullopt;
}

std::string ProfileState::keep_picture(const std::string& account_id, const std::string& kind,
                                       const std::string& media_type, std::string bytes) {
    // Goes first, while the slot still names the old path; once overwritten, nothing would lead to
    // the old bytes.
    drop_picture(account_id, kind);
    const std::string path = "/m/u/" + account_id + "/" + kind + "-" + random_hex(4) + "." +
                             picture_extension(media_type);
    pictures[path] = StoredPicture{media_type, std::move(bytes)};
    PersonProfile& person = profile_of(account_id);
    (kind == "cover" ? person.cover : person.avatar) = path;
    return path;
}

void ProfileState::drop_picture(const std::string& account_id, const std::string& kind) {
    PersonProfile& person = profile_of(account_id);
    std::optional<std::string>& slot = kind == "cover" ? person.cover : person.avatar;
    if (slot) {
        pictures.erase(*slot);
        slot.reset();
    }
}

} // namespace zuv::testing::fake_site
