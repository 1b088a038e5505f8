// A community's chat, "api/communities/{id}/chat", for its members ("uye-degil" for anyone
// else): GET a page of at most 30 messages (the newest, those after `after` oldest first, or the
// newest before `before`) with the viewer's read marker, the slow mode's seconds and whether the
// viewer moderates; POST an action: "gonder" a text (1 to 1000 characters; "kapali" while the
// chat is closed, "icerik" for a word of the site's list; under slow mode a member who is no
// moderator waits that many seconds of the site clock between two messages, 429 with
// Retry-After), "okundu" to move the read marker, "sil" an own message under two minutes old
// or, for the owner and a moderator with the bit 8, any message (in the community's log), and
// "sikayet" to report one to the moderators.

#include <charconv>
#include <optional>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/community_view.hpp"
#include "support/fake_site/areas/site_text.hpp"
#include "support/fake_site/site_areas.hpp"

namespace zuv::testing::fake_site {
namespace {

constexpr std::size_t chat_page_size = 30;
constexpr std::size_t chat_text_limit = 1000; // characters
constexpr std::int64_t chat_own_delete_window_ms = 120'000;
constexpr std::int64_t chat_bit = 8;

// The cursor of the query: none when absent, `invalid` when it is no whole number.
struct ChatCursor {
    std::optional<std::int64_t> value;
    bool invalid = false;
};

ChatCursor read_chat_cursor(const SiteRequest& request, const std::string& key) {
    if (!request.query.contains(key)) {
        return {};
    }
    const std::string text = request.query_value(key);
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || std::from_chars(text.data(), end, value).ptr != end || value < 0) {
        return {.value = std::nullopt, .invalid = true};
    }
    return {.value = value, .invalid = false};
}

std::optional<std::int64_t> chat_integer_member(const nlohmann::json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    return found->get<std::int64_t>();
}

nlohmann::json chat_line_json(const CommunityView& view, const ChatLine& line) {
    return {{"id", line.id},
            {"text", line.text},
            {"at", iso_time(line.at)},
            {"mine", line.author == view.viewer->id},
            {"sender", community_person_json(view, line.author)}};
}

// The community of the path for a signed-in member, or the site's refusal.
template <class Answer>
SiteReply for_chat_member(SiteStore& site, const SiteRequest& request, Answer&& answer) {
    return with_communities(site, request, [&](const CommunityView& view) {
        if (view.viewer == nullptr) {
            return signed_out_reply();
        }
        SiteCommunity* community = view.communities.find(request.param("id"));
        if (community == nullptr || !may_see(*community, view.viewer)) {
            return error_reply(404, "yok");
        }
        if (!community->is_member(view.viewer->id)) {
            return error_reply(403, "uye-degil");
        }
        return answer(view, *community);
    });
}

SiteReply chat_page(SiteStore& site, const SiteRequest& request) {
    const ChatCursor after = read_chat_cursor(request, "after");
    const ChatCursor before = read_chat_cursor(request, "before");
    if (after.invalid || before.invalid) {
        return error_reply(400, "gecersiz");
    }
    return for_chat_member(site, request, [&](const CommunityView& view, SiteCommunity& community) {
        const CommunityChat& chat = community.chat;
        const ChatSlice slice = chat.page(after.value, before.value, chat_page_size);
        nlohmann::json items = nlohmann::json::array();
        for (const ChatLine* line : slice.lines) {
            items.push_back(chat_line_json(view, *line));
        }
        const auto mark = chat.read_up_to.find(view.viewer->id);
        return json_reply(
            {{"items", items},
             {"more", slice.more},
             {"last_read",
              mark != chat.read_up_to.end() ? nlohmann::json(mark->second) : nlohmann::json()},
             {"slow", chat.slow > 0 ? nlohmann::json(chat.slow) : nlohmann::json()},
             {"mod", community.is_moderator(view.viewer->id)}});
    });
}

SiteReply send_chat_line(const CommunityView& view, CommunityState& state, SiteCommunity& community,
                         const nlohmann::json& body, std::int64_t now) {
    CommunityChat& chat = community.chat;
    if (chat.closed) {
        return error_reply(403, "kapali");
    }
    const auto text = text_member(body, "text");
    const std::string kept = text ? trimmed(*text) : std::string();
    if (kept.empty() || character_count(kept) > chat_text_limit) {
        return error_reply(400, "gecersiz");
    }
    if (holds_refused_word(kept)) {
        return error_reply(400, "icerik");
    }
    const std::string& me = view.viewer->id;
    const auto last = chat.last_sent.find(me);
    if (chat.slow > 0 && !community.is_moderator(me) && last != chat.last_sent.end()) {
        const std::int64_t wait_ms = chat.slow * 1000 - (now - last->second);
        if (wait_ms > 0) {
            SiteReply busy = error_reply(429, "yavas");
            busy.headers.emplace_back("Retry-After", std::to_string((wait_ms + 999) / 1000));
            return busy;
        }
    }
    chat.lines.push_back(
        ChatLine{.id = state.next_chat_line++, .author = me, .text = kept, .at = now});
    chat.last_sent[me] = now;
    chat.read_up_to[me] = chat.lines.back().id;
    return json_reply({{"message", chat_line_json(view, chat.lines.back())}}, 201);
}

SiteReply chat_action(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const std::int64_t now = site.clock.now_ms();
    return for_chat_member(site, request, [&](const CommunityView& view, SiteCommunity& community) {
        const auto action = body ? text_member(*body, "action") : std::nullopt;
        if (action == "gonder") {
            return send_chat_line(view, view.communities, community, *body, now);
        }
        const auto id = body ? chat_integer_member(*body, "id") : std::nullopt;
        if (!action || !id) {
            return error_reply(400, "gecersiz");
        }
        CommunityChat& chat = community.chat;
        const std::string& me = view.viewer->id;
        if (*action == "okundu" && *id >= 0) {
            chat.read_up_to[me] = *id;
            return ok_reply();
        }
        const ChatLine* line = chat.find(*id);
        if (*action == "sil") {
            if (line == nullptr) {
                return error_reply(404, "yok");
            }
            const bool own_and_recent =
                line->author == me && now - line->at < chat_own_delete_window_ms;
            const bool moderates = community.may(me, chat_bit);
            if (!own_and_recent && !moderates) {
                return error_reply(403, "yetki");
            }
            if (line->author != me) {
                view.communities.record(community, AuditEntry{.id = 0,
                                                              .at = now,
                                                              .actor = me,
                                                              .action = "mesaj-sil",
                                                              .target_user = line->author,
                                                              .target = std::to_string(*id),
                                                              .detail = std::nullopt});
            }
            chat.remove(*id);
            return ok_reply();
        }
        if (*action == "sikayet") {
            const auto reason = text_member(*body, "reason");
            const auto note = text_member(*body, "note");
            if (!reason || !note) {
                return error_reply(400, "gecersiz");
            }
            if (line == nullptr) {
                return error_reply(404, "yok");
            }
            chat.reports.push_back(
                {.reporter = me, .message = *id, .reason = *reason, .note = *note});
            return ok_reply();
        }
        return error_reply(400, "gecersiz");
    });
}

constexpr Route community_chat_routes_table[] = {
    {"GET", "/api/communities/{id}/chat", &chat_page},
    {"POST", "/api/communities/{id}/chat", &chat_action},
};

} // namespace

RouteTable community_chat_routes() {
    return community_chat_routes_table;
}

} // namespace zuv::testing::fake_site
