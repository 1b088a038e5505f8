#pragma once
// What the fake site keeps of skill update announcements: each announced version with its
// announcer, its review state and the measurement the tests set. In memory only, under its own
// lock, taken after the account store's.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_site/store/locked_state.hpp"

namespace zuv::testing::fake_site {

struct SkillAnnouncement {
    std::string account = {};
    std::string skill = {}; // "k:" and the skill's id, as sent
    std::string version = {};
    std::string note = {};
    std::int64_t at = 0;
    std::string status = "inceleme";       // "inceleme", "yayinda" or "red"
    std::optional<std::string> state = {}; // "bekliyor", "olcum" or "eski"
    bool queued = false;
    std::optional<std::int64_t> measured_at = {};
    std::optional<double> before = {};
    std::optional<double> after = {};
};

struct UpdateState {
    std::vector<SkillAnnouncement> announcements; // oldest first

    SkillAnnouncement* find(const std::string& skill, const std::string& version);
};

using UpdateSite = LockedState<UpdateState>;

} // namespace zuv::testing::fake_site
