// api/settings: the signed-in account's privacy and notification settings. GET answers all of
// them with `verified` and `publisher`; POST takes an object of one or more of the eight
// changeable settings, each an integer among its values ("gecersiz" else, nothing changed),
// and answers the settings after the change.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/profile_replies.hpp"
#include "support/fake_site/site_areas.hpp"

namespace zuv::testing::fake_site {
namespace {

struct SettingRule {
    std::string_view key;
    std::int64_t PersonSettings::*member;
    std::int64_t largest;
    bool skips_one; // allow_connect is 0 or 2
};

constexpr std::array<SettingRule, 8> setting_rules = {{
    {"profile_public", &PersonSettings::profile_public, 1, false},
    {"discoverable", &PersonSettings::discoverable, 1, false},
    {"allow_connect", &PersonSettings::allow_connect, 2, true},
    {"allow_message", &PersonSettings::allow_message, 2, false},
    {"show_activity", &PersonSettings::show_activity, 15, false},
    {"notify_app", &PersonSettings::notify_app, 127, false},
    {"notify_mail", &PersonSettings::notify_mail, 127, false},
    {"mail_news", &PersonSettings::mail_news, 1, false},
}};

nlohmann::json settings_json(const PersonSettings& settings, const Account& account) {
    nlohmann::json out = nlohmann::json::object();
    for (const SettingRule& rule : setting_rules) {
        out[std::string(rule.key)] = settings.*rule.member;
    }
    out["verified"] = account.email_verified;
    out["publisher"] = false;
    return out;
}

SiteReply read_settings(SiteStore& site, const SiteRequest& request) {
    return with_people(site, request, [&](const ProfileView& view) {
        if (view.viewer == nullptr) {
            return signed_out_reply();
        }
        return json_reply(
            settings_json(view.people.profile_of(view.viewer->id).settings, *view.viewer));
    });
}

SiteReply change_settings(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    return with_people(site, request, [&](const ProfileView& view) {
        if (view.viewer == nullptr) {
            return signed_out_reply();
        }
        if (!body || body->empty()) {
            return error_reply(400, "gecersiz");
        }
        PersonSettings changed = view.people.profile_of(view.viewer->id).settings;
        for (const auto& [key, value] : body->items()) {
            const auto* rule = std::ranges::find(setting_rules, key, &SettingRule::key);
            if (rule == setting_rules.end() || !value.is_number_integer()) {
                return error_reply(400, "gecersiz");
            }
            const std::int64_t number = value.get<std::int64_t>();
            if (number < 0 || number > rule->largest || (rule->skips_one && number == 1)) {
                return error_reply(400, "gecersiz");
            }
            changed.*rule->member = number;
        }
        view.people.profile_of(view.viewer->id).settings = changed;
        return json_reply(settings_json(changed, *view.viewer));
    });
}

constexpr Route settings_routes_table[] = {
    {"GET", "/api/settings", &read_settings},
    {"POST", "/api/settings", &change_settings},
};

} // namespace

RouteTable settings_routes() {
    return settings_routes_table;
}

} // namespace zuv::testing::fake_site
