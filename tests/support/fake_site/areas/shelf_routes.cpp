// api/shelf: each account's one shelf of saved skills. GET lists it, each entry with a catalogue
// row named by its slug; {"skill"} saves a skill (the 201st is refused with 400 "raf-dolu") and
// {"skill", "remove": true} takes it off. {"pin": true|false, "skill"} pins a skill to the
// profile's showcase (saving it to the shelf first when it is not there) or takes it off; a
// seventh pinned skill is refused with 409 "vitrin-dolu".

#include <algorithm>
#include <string>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/profile_replies.hpp"
#include "support/fake_site/site_areas.hpp"

namespace zuv::testing::fake_site {
namespace {

constexpr std::size_t shelf_skill_id_limit = 120; // bytes
constexpr std::size_t shelf_limit = 200;

nlohmann::json shelf_item(const ShelfEntry& entry) {
    return {{"id", entry.skill},
            {"at", entry.at},
            {"row",
             {{"slug", entry.skill},
              {"type", "skill"},
              {"title", entry.skill},
              {"agents", nlohmann::json::array({"codex"})}}}};
}

SiteReply list_shelf(SiteStore& site, const SiteRequest& request) {
    return with_people(site, request, [&](const ProfileView& view) {
        if (view.viewer == nullptr) {
            return signed_out_reply();
        }
        nlohmann::json items = nlohmann::json::array();
        for (const ShelfEntry& entry : view.people.profile_of(view.viewer->id).shelf) {
            items.push_back(shelf_item(entry));
        }
        return json_reply({{"items", items}});
    });
}

// Saves the skill, or takes it off with `remove`.
SiteReply change_shelf(SiteStore& site, const SiteRequest& request, const std::string& skill,
                       bool remove) {
    const std::int64_t now = site.clock.now_ms();
    return with_people(site, request, [&](const ProfileView& view) {
        if (view.viewer == nullptr) {
            return signed_out_reply();
        }
        std::vector<ShelfEntry>& shelf = view.people.profile_of(view.viewer->id).shelf;
        const auto entry = std::ranges::find(shelf, skill, &ShelfEntry::skill);
        if (remove) {
            if (entry != shelf.end()) {
                shelf.erase(entry);
            }
            return ok_reply();
        }
        if (entry == shelf.end()) {
            if (shelf.size() >= shelf_limit) {
                return error_reply(400, "raf-dolu");
            }
            shelf.push_back({.skill = skill, .pinned = false, .at = now});
        }
        return ok_reply();
    });
}

std::optional<bool> shelf_flag_member(const nlohmann::json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_boolean()) {
        return std::nullopt;
    }
    return found->get<bool>();
}

SiteReply pin_shelf_skill(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    // Without "pin" the body saves the skill or, with "remove", takes it off.
    if (body && !body->contains("pin")) {
        const auto skill = text_member(*body, "skill");
        if (!skill || skill->empty() || skill->size() > shelf_skill_id_limit) {
            return error_reply(400, "gecersiz");
        }
        return change_shelf(site, request, *skill, shelf_flag_member(*body, "remove") == true);
    }
    return with_people(site, request, [&](const ProfileView& view) {
        if (view.viewer == nullptr) {
            return signed_out_reply();
        }
        const auto skill = body ? text_member(*body, "skill") : std::nullopt;
        const auto pin = body ? shelf_flag_member(*body, "pin") : std::nullopt;
        if (!skill || skill->empty() || skill->size() > shelf_skill_id_limit || !pin) {
            return error_reply(400, "gecersiz");
        }
        std::vector<ShelfEntry>& shelf = view.people.profile_of(view.viewer->id).shelf;
        auto entry = std::ranges::find(shelf, *skill, &ShelfEntry::skill);
        if (!*pin) {
            if (entry != shelf.end()) {
                entry->pinned = false;
            }
            return ok_reply();
        }
        if (entry != shelf.end() && entry->pinned) {
            return ok_reply();
        }
        if (static_cast<std::size_t>(std::ranges::count_if(shelf, &ShelfEntry::pinned)) >=
            showcase_limit) {
            return error_reply(409, "vitrin-dolu");
        }
        if (entry == shelf.end()) {
            shelf.push_back({*skill, true});
        } else {
            entry->pinned = true;
        }
        return ok_reply();
    });
}

constexpr Route shelf_routes_table[] = {
    {"GET", "/api/shelf", &list_shelf},
    {"POST", "/api/shelf", &pin_shelf_skill},
};

} // namespace

RouteTable shelf_routes() {
    return shelf_routes_table;
}

} // namespace zuv::testing::fake_site
