// Skill update announcements kept beside the accounts (store/update_site.hpp): the lists, a new
// announcement and the tests' review step. A row carries its time in seconds, as the site may
// send it, and the measurement only once the tests set one.

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <set>
#include <string_view>
#include <vector>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/site_text.hpp"
#include "support/fake_site/areas/update_replies.hpp"
#include "support/fake_site/optional_json.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
namespace {

// The review and measurement words that `update_review_step` accepts; any other word is a 400.
constexpr std::array<std::string_view, 3> update_review_words = {"inceleme", "yayinda", "red"};
constexpr std::array<std::string_view, 3> update_measure_words = {"bekliyor", "olcum", "eski"};

// `with_status` adds the review state, which only the account's own list shows. `at` is cut to
// whole seconds, so 1500 ms becomes 1, while `measured_at` is passed on unscaled.
nlohmann::json update_row_json(const SkillAnnouncement& update, bool with_status) {
    nlohmann::json row = {{"skill", update.skill},
                          {"title", ""},
                          {"v", update.version},
                          {"note", update.note},
                          {"at", update.at / 1000},
                          {"auto", false},
                          {"state", optional_json(update.state)},
                          {"queued", update.queued},
                          {"measuredAt", optional_json(update.measured_at)},
                          {"before", optional_json(update.before)},
                          {"after", optional_json(update.after)}};
    if (with_status) {
        row["status"] = update.status;
    }
    return row;
}

// The announcements that `keep` picks, newest first.
template <class Keep>
SiteReply update_rows_of(SiteStore& site, bool with_status, Keep&& keep) {
    return site.updates.with_state([&](UpdateState& state) {
        nlohmann::json items = nlohmann::json::array();
        // Announcements are appended as they are made, so walking backwards gives the newest first
        // without sorting.
        for (auto it = state.announcements.rbegin(); it != state.announcements.rend(); ++it) {
            if (keep(*it)) {
                items.push_back(update_row_json(*it, with_status));
            }
        }
        return json_reply({{"items", items}});
    });
}

// The accounts that are members of the community; none when there is no such community.
std::set<std::string> update_members_of(SiteStore& site, const std::string& community) {
    // Returns a copy of the ids, so `update_list` can filter by them after the communities
    // callback has ended. An unknown community gives an empty set, and so an empty list instead of
    // a 404.
    return site.communities.with_state([&](CommunityState& state) {
        std::set<std::string> members;
        if (const SiteCommunity* found = state.find(community)) {
            for (const auto& [account, membership] : found->members) {
                // An entry in `members` is not enough by itself; `is_member` decides whether the
                // account counts.
                if (found->is_member(account)) {
                    members.insert(account);
                }
            }
        }
        return members;
    });
}

// "2026.12.19" for the day of the site clock.
std::string update_day_version(std::int64_t now) {
    // The day is taken in UTC, so the version changes at UTC midnight whatever the machine's time
    // zone.
    const std::time_t seconds = static_cast<std::time_t>(now / 1000);
    std::tm parts{};
    ::gmtime_r(&seconds, &parts);
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%Y.%m.%d", &parts);
    return text.data();
}

// Finds the first free version of the day for this one skill: with "2026.12.19" and "2026.12.19.2"
// taken, the loop ends at n = 4 with "2026.12.19.3". Other skills' versions do not matter. It only
// picks the text; the caller must add the announcement in the same state callback for the version
// to remain free.
std::string next_update_day_version(UpdateState& state, const std::string& skill,
                                    std::int64_t now) {
    const std::string day = update_day_version(now);
    std::string version = day;
    for (int n = 2; state.find(skill, version) != nullptr; ++n) {
        version = day + "." + std::to_string(n);
    }
    return version;
}

// Needs at least one character after "k:", each an ASCII letter, a digit, "-", "." or "_":
// "k:my-skill" passes, "k:" and "k:a/b" do not.
bool is_update_skill_key(const std::string& skill) {
    return skill.size() > 2 && skill.starts_with("k:") &&
           std::ranges::all_of(skill.substr(2), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_';
           });
}

} // namespace

// When several queries are sent, "ben=1" wins over "skill", and "skill" over "topluluk". An empty
// value counts as not sent, and "ben" with a value other than "1" is ignored.
SiteReply update_list(SiteStore& site, const SiteRequest& request) {
    const std::string skill = request.query_value("skill");
    const std::string community = request.query_value("topluluk");
    if (request.query_value("ben") == "1") {
        const std::int64_t now = site.clock.now_ms();
        // The id is copied out of the accounts state, because the account pointer should not be
        // used after the callback and the rows are gathered later.
        const std::optional<std::string> me =
            site.accounts.with_state([&](AccountState& accounts) -> std::optional<std::string> {
                const Account* account = accounts.session_account(request.session_cookie(), now);
                return account == nullptr ? std::nullopt : std::optional(account->id);
            });
        if (!me) {
            return signed_out_reply();
        }
        return update_rows_of(site, true,
                              [&](const SkillAnnouncement& a) { return a.account == *me; });
    }
    if (!skill.empty()) {
        return update_rows_of(site, false,
                              [&](const SkillAnnouncement& a) { return a.skill == skill; });
    }
    if (!community.empty()) {
        const std::set<std::string> members = update_members_of(site, community);
        return update_rows_of(
            site, false, [&](const SkillAnnouncement& a) { return members.contains(a.account); });
    }
    return error_reply(400, "gecersiz");
}

// The session is checked before the body, so a signed-out caller gets the signed-out reply even
// for malformed JSON. The updates callback runs inside the accounts one, which keeps `account`
// usable while the announcement is built.
SiteReply announce_update(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& accounts) {
        const Account* account = accounts.session_account(request.session_cookie(), now);
        if (account == nullptr) {
            return signed_out_reply();
        }
        const auto skill = body ? text_member(*body, "skill") : std::nullopt;
        const auto note = body ? text_member(*body, "note") : std::nullopt;
        const auto version = body ? text_member(*body, "version") : std::nullopt;
        // With no body `skill` is empty, so the test stops before `body->contains`. A version that
        // is present but gave no text is refused instead of being replaced by a day version.
        if (!skill || !is_update_skill_key(*skill) || (body->contains("version") && !version)) {
            return error_reply(400, "gecersiz");
        }
        // The length is that of the trimmed note, so "  ok  " counts as 2 and is refused. A
        // missing note counts as 0, which also keeps `*note` from being reached. The note is
        // stored as sent, with its outer blanks.
        const std::size_t note_length = note ? character_count(trimmed(*note)) : 0;
        if (note_length < 3 || note_length > 500 || holds_refused_word(*note)) {
            return error_reply(400, "icerik");
        }
        return site.updates.with_state([&](UpdateState& state) {
            // Only a version the caller chose can clash; a numbered one is picked free.
            if (version && state.find(*skill, *version) != nullptr) {
                return error_reply(409, "var");
            }
            // The argument is complete before `emplace_back` inserts it, so the version search
            // does not meet the new announcement itself.
            SkillAnnouncement& added = state.announcements.emplace_back(SkillAnnouncement{
                .account = account->id,
                .skill = *skill,
                .version = version ? *version : next_update_day_version(state, *skill, now),
                .note = *note,
                .at = now});
            return json_reply(
                {{"status", added.status}, {"version", added.version}, {"verified", false}}, 201);
        });
    });
}

// Checks no session, as it acts for the site's reviewers. All words are validated before the
// announcement is looked up, and a field left out keeps its value, except `queued`, which follows
// `state`.
SiteReply update_review_step(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const auto skill = body ? text_member(*body, "skill") : std::nullopt;
    const auto version = body ? text_member(*body, "version") : std::nullopt;
    const auto status = body ? text_member(*body, "status") : std::nullopt;
    const auto state_word = body ? text_member(*body, "state") : std::nullopt;
    if (!skill || !version ||
        (status && std::ranges::find(update_review_words, *status) == update_review_words.end()) ||
        (state_word &&
         std::ranges::find(update_measure_words, *state_word) == update_measure_words.end())) {
        return error_reply(400, "gecersiz");
    }
    // A missing key and a value that is not a number both give none, so a wrongly typed
    // measurement is skipped, unlike a wrong status word, which is refused.
    const auto number = [&](const char* key) -> std::optional<double> {
        const auto found = body->find(key);
        return found != body->end() && found->is_number() ? std::optional(found->get<double>())
                                                          : std::nullopt;
    };
    return site.updates.with_state([&](UpdateState& state) {
        SkillAnnouncement* update = state.find(*skill, *version);
        if (update == nullptr) {
            return error_reply(404, "yok");
        }
        if (status) {
            update->status = *status;
        }
        // `queued` is written only along with `state`: sent alone it has no effect, and a `state`
        // without it sets it back to false.
        if (state_word) {
            update->state = *state_word;
            update->queued = body->value("queued", false);
        }
        if (const auto measured = number("measuredAt")) {
            // The conversion drops any fraction: 1500.9 is stored as 1500.
            update->measured_at = static_cast<std::int64_t>(*measured);
        }
        if (const auto before = number("before")) {
            update->before = *before;
        }
        if (const auto after = number("after")) {
            update->after = *after;
        }
        return ok_reply();
    });
}

} // namespace zuv::testing::fake_site
