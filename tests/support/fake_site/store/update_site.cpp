/*
 * Finds the first announcement whose skill and version both match exactly; the pointer leads into
 * the vector, so adding an announcement can invalidate it.
 */
#include "support/fake_site/store/update_site.hpp"

#include <algorithm>

namespace zuv::testing::fake_site {

SkillAnnouncement* UpdateState::find(const std::string& skill, const std::string& version) {
    const auto found = std::ranges::find_if(announcements, [&](const SkillAnnouncement& a) {
        return a.skill == skill && a.version == version;
    });
    return found == announcements.end() ? nullptr : &*found;
}

} // namespace zuv::testing::fake_site
