// The discussions: "api/konular" (a community's topics by `topluluk` with `q`, `sira` and
// `sayfa`; one topic by `id`; the signed-in user's own pages with `sahip=ben`; otherwise the
// public list by `kanal`, `q`, `sayfa` and `sira`, which reads no session; POST a new topic or
// the actions "cozuldu", "sil", "oy", "sabitle" and "kilit", the last three also for the
// community's moderators with the bit 4) and "api/comments" (by `skill`, the user's own with
// `mine=1`, bare the latest skill comments; POST a comment; POST "api/comments/{id}/vote" without a
// body). Pages hold 20 topics; `more` is true while pages remain. Votes toggle per account.

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/site_text.hpp"
#include "support/fake_site/optional_json.hpp"
#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
namespace {

// Used for the offset, the length and the `more` flag of a page alike, so the three cannot drift
// apart.
constexpr std::size_t discussion_page_size = 20;
// Permission bit handed to SiteCommunity::may when someone other than the author acts on a topic.
constexpr std::int64_t discussion_topics_bit = 4;

// The topic actions that a community's moderators may take, and their word in its log.
struct DiscussionModerationWord {
    std::string_view action;
    std::string_view logged;
};
// Being listed here is what opens an action to moderators: discussion_topic_action looks the
// action up in this table and refuses non-authors when it is not found. "cozuldu" has no row and
// so stays with the author. A new row both grants the action and names its log word.
constexpr std::array<DiscussionModerationWord, 3> discussion_moderation_words = {
    {{"sil", "konu-sil"}, {"sabitle", "konu-sabit"}, {"kilit", "konu-kilit"}}};
// Caps only the bare list of skill comments; the lists by target and of the user's own comments
// are not cut.
constexpr std::size_t discussion_latest_comments = 50;
// The channels a new topic may be posted to; another one is refused with "gecersiz". Reading does
// not consult this list, so an unknown `kanal` just matches no topic.
constexpr std::array<std::string_view, 6> discussion_channels = {"genel",     "yardim", "vitrin",
                                                                 "benchmark", "fikir",  "duyuru"};

// What one request works on while both locks are held. The references and the viewer pointer lead
// into the locked state, so a view must not be kept after `answer` returns.
struct DiscussionView {
    AccountState& accounts;
    CommunityState& communities;
    // Refers to the discussions inside `accounts`, so the accounts' lock guards them as well.
    DiscussionState& discussions;
    const Account* viewer; // none when signed out, or on a public route
    // Read once per request, so the session check and the times written to topics, comments and
    // the log agree.
    std::int64_t now;
};

// Runs `answer` under the account lock (the discussions are kept with the accounts) and the
// communities' inside it.
template <class Answer>
SiteReply with_discussions(SiteStore& site, const SiteRequest& request, bool read_session,
                           Answer&& answer) {
    const std::int64_t now = site.clock.now_ms();
    // The accounts' lock comes first and the communities' is nested in it, as in with_communities;
    // handlers must not take either again from inside `answer`. When `read_session` is false the
    // cookie is not looked at and the viewer is null even for a signed-in user.
    return site.accounts.with_state([&](AccountState& accounts) {
        const Account* viewer =
            read_session ? accounts.session_account(request.session_cookie(), now) : nullptr;
        return site.communities.with_state([&](CommunityState& communities) {
            return answer(DiscussionView{accounts, communities, accounts.discussions, viewer, now});
        });
    });
}

// Gives an empty name when the account is not found, so a topic or comment whose author is gone
// can still be listed.
std::string discussion_name_of(AccountState& accounts, const std::string& id) {
    const Account* account = accounts.find_by_id(id);
    return account != nullptr ? account->name : "";
}

bool is_discussion_viewer(const DiscussionView& view, const std::string& account) {
    return view.viewer != nullptr && view.viewer->id == account;
}

// One topic in the form every topic list of the site shares.
nlohmann::json discussion_topic_json(const DiscussionView& view, const SiteTopic& topic) {
    // The counts are worked out from the stored replies and votes on each call, so no separate
    // counter has to be kept in step. "voted" and "mine" depend on the viewer and are false when
    // there is none, as on the public list.
    return {{"id", topic.id},
            {"channel", topic.channel},
            {"title", topic.title},
            {"body", topic.body},
            {"skill", optional_json(topic.skill)},
            {"replies", view.discussions.reply_count(topic.id)},
            {"votes", topic.votes.size()},
            {"voted", view.viewer != nullptr && topic.votes.contains(view.viewer->id)},
            {"solved", optional_json(topic.solved)},
            {"locked", topic.locked},
            {"pinned", topic.pinned},
            {"community", optional_json(topic.community)},
            {"author",
             {{"id", topic.author},
              {"name", discussion_name_of(view.accounts, topic.author)},
              {"staff", false}}},
            {"mine", is_discussion_viewer(view, topic.author)},
            {"at", iso_time(topic.at)},
            {"last", iso_time(topic.last)}};
}

// "skill" carries the comment's target as stored, which for a reply to a topic is "konu:" followed
// by the topic's id.
nlohmann::json discussion_comment_json(const DiscussionView& view, const SiteComment& comment) {
    return {{"id", comment.id},
            {"skill", comment.target},
            {"parent", optional_json(comment.parent)},
            {"kind", comment.kind},
            {"text", comment.text},
            {"at", iso_time(comment.at)},
            {"name", discussion_name_of(view.accounts, comment.author)},
            {"product", nullptr},
            {"votes", comment.votes.size()},
            {"voted", view.viewer != nullptr && comment.votes.contains(view.viewer->id)},
            {"staff", false}};
}

// The page number of `sayfa`: 1 when absent, none when it is not a positive number.
std::optional<std::size_t> discussion_page_number(const SiteRequest& request) {
    const std::string text = request.query_value("sayfa");
    if (text.empty()) {
        return 1;
    }
    std::size_t value = 0;
    const char* end = text.data() + text.size();
    // Parsing has to use up the whole text, so "2x" fails, and so does "-1", as an unsigned number
    // takes no minus sign. A number too large for the type leaves `value` at 0 and is refused by
    // the same test as a plain "0".
    if (std::from_chars(text.data(), end, value).ptr != end || value == 0) {
        return std::nullopt;
    }
    return value;
}

// Finds `q` in the title or the body, with both sides lowered by the same function so that case
// does not matter there.
bool discussion_topic_matches(const SiteTopic& topic, const std::string& q) {
    const std::string needle = ascii_lower(q);
    return ascii_lower(topic.title).find(needle) != std::string::npos ||
           ascii_lower(topic.body).find(needle) != std::string::npos;
}

// The topics in the order `sira` asks for: "gundem" by votes, "cevapsiz" those without
// replies, otherwise the newest first.
std::vector<const SiteTopic*> ordered_discussion_topics(const DiscussionView& view,
                                                        std::vector<const SiteTopic*> rows,
                                                        const std::string& sort) {
    // Topics are appended as they are posted, so reversing puts the newest first. The stable sort
    // then keeps that order among equal votes: A with 1 vote, B with 3 and C with 1, posted in
    // that order, become C, B, A and then B, C, A. "hafta" sorts just like "gundem".
    std::ranges::reverse(rows);
    if (sort == "gundem" || sort == "hafta") {
        std::ranges::stable_sort(rows, [](const SiteTopic* a, const SiteTopic* b) {
            return a->votes.size() > b->votes.size();
        });
    } else if (sort == "cevapsiz") {
        // This only filters, so the unanswered topics remain newest first.
        std::erase_if(rows, [&](const SiteTopic* topic) {
            return view.discussions.reply_count(topic->id) != 0;
        });
    }
    return rows;
}

SiteReply discussion_topic_page(const DiscussionView& view,
                                const std::vector<const SiteTopic*>& rows, std::size_t page) {
    nlohmann::json items = nlohmann::json::array();
    // Pages count from 1. With 45 rows, page 2 starts at offset 20 and has `more` true since 40 <
    // 45; page 3 starts at 40, holds five items and has it false since 60 is not below 45. With
    // exactly 40 rows, page 2 is already the last.
    const std::size_t offset = (page - 1) * discussion_page_size;
    for (std::size_t i = offset; i < rows.size() && items.size() < discussion_page_size; ++i) {
        items.push_back(discussion_topic_json(view, *rows[i]));
    }
    return json_reply({{"items", items}, {"more", offset + discussion_page_size < rows.size()}});
}

SiteReply read_discussion_topics(SiteStore& site, const SiteRequest& request) {
    // The session is read as soon as one of these parameters is present, because "voted" and
    // "mine" then need the viewer. Only presence counts here, not the value.
    const bool public_list = !request.query.contains("id") && !request.query.contains("topluluk") &&
                             !request.query.contains("sahip");
    return with_discussions(site, request, !public_list, [&](const DiscussionView& view) {
        if (request.query.contains("id")) {
            // An unknown id is not an error: the reply is a 200 with "topic" null. The id is
            // handled before the page number, so a bad `sayfa` does not matter for a single topic.
            SiteTopic* topic = view.discussions.find_topic(request.query_value("id"));
            return json_reply({{"topic", topic != nullptr ? discussion_topic_json(view, *topic)
                                                          : nlohmann::json()}});
        }
        const auto page = discussion_page_number(request);
        if (!page) {
            return error_reply(400, "gecersiz");
        }
        const bool own = request.query_value("sahip") == "ben";
        // This check also guards the filter below, which reads the viewer's id without testing it
        // whenever `own` is set.
        if (own && view.viewer == nullptr) {
            return signed_out_reply();
        }
        // Topics keep the community's slug; the list is asked for by its id or its slug.
        std::string community = request.query_value("topluluk");
        if (const SiteCommunity* found = view.communities.find(community); found != nullptr) {
            community = found->slug;
        }
        const std::string channel = request.query_value("kanal");
        const std::string q = request.query_value("q");
        std::vector<const SiteTopic*> rows;
        for (const SiteTopic& topic : view.discussions.topics) {
            // The first case that applies decides: `sahip=ben` wins over `topluluk`, and that over
            // the public list. Own topics include those in communities, while the public list
            // leaves community topics out. `kanal` is used only for the public list. A community
            // key that was not found is compared as it came and yields an empty list unless a
            // topic carries that very text.
            const bool kept = own                  ? topic.author == view.viewer->id
                              : !community.empty() ? topic.community == community
                                                   : !topic.community && (channel.empty() ||
                                                                          topic.channel == channel);
            if (kept && (q.empty() || discussion_topic_matches(topic, q))) {
                // The rows are pointers into the stored topics, valid because the whole page is
                // built before the locks are released.
                rows.push_back(&topic);
            }
        }
        return discussion_topic_page(
            view, ordered_discussion_topics(view, std::move(rows), request.query_value("sira")),
            *page);
    });
}

// The vote of the viewer on a topic or comment, toggled; the reply with the new state.
SiteReply toggle_discussion_vote(std::set<std::string>& votes, const std::string& account) {
    // insert() reports whether the account was new to the set, so one call both tests and votes.
    // With two votes, a third account's first call gives voted true and 3; its second call finds
    // the id there, removes it and gives false and 2. The size is read after the removal for that
    // reason.
    const bool voted = votes.insert(account).second;
    if (!voted) {
        votes.erase(account);
    }
    return json_reply({{"voted", voted}, {"votes", votes.size()}});
}

// Expects a signed-in viewer, which write_discussion_topic has checked. Content is judged before
// the channel, so an empty title in an unknown channel gives "icerik".
SiteReply new_discussion_topic(const DiscussionView& view, const nlohmann::json& body) {
    const auto title = text_member(body, "title");
    const auto text = text_member(body, "body");
    const auto channel = text_member(body, "channel");
    // Trimming serves only this test for blank text; the title and body are stored as they were
    // sent.
    if (!title || !text || trimmed(*title).empty() || trimmed(*text).empty()) {
        return error_reply(400, "icerik");
    }
    if (!channel || std::ranges::find(discussion_channels, *channel) == discussion_channels.end()) {
        return error_reply(400, "gecersiz");
    }
    std::optional<std::string> community;
    // Without "topluluk" the topic is public. With it, the author has to be a member, and the slug
    // is stored whichever key was sent, since the list compares topics by slug.
    if (const auto key = text_member(body, "topluluk")) {
        const SiteCommunity* found = view.communities.find(*key);
        if (found == nullptr) {
            return error_reply(404, "yok");
        }
        if (!found->is_member(view.viewer->id)) {
            return error_reply(403, "uye-degil");
        }
        community = found->slug;
    }
    // The id is drawn only after every check has passed, so a refused topic uses none up.
    SiteTopic topic{.id = view.discussions.new_topic_id(),
                    .channel = *channel,
                    .title = *title,
                    .body = *text,
                    .skill = text_member(body, "skill"),
                    .community = community,
                    .author = view.viewer->id,
                    .at = view.now,
                    .last = view.now};
    // Copied before the topic is moved into the list, since the moved-from object can no longer be
    // relied on for its id.
    const std::string id = topic.id;
    view.discussions.topics.push_back(std::move(topic));
    return json_reply({{"id", id}}, 201);
}

// The order of the steps is the rule: find the topic, let anyone signed in vote, check who may do
// the rest, write the log, then act. The caller has made sure that there is a viewer.
SiteReply discussion_topic_action(const DiscussionView& view, const std::string& action,
                                  const nlohmann::json& body) {
    // A missing id and an unknown one both end in the same 404.
    const auto id = text_member(body, "id");
    SiteTopic* topic = id ? view.discussions.find_topic(*id) : nullptr;
    if (topic == nullptr) {
        return error_reply(404, "yok");
    }
    // Voting comes before the rights check, so it is open to accounts that are neither author nor
    // moderator, on locked topics too.
    if (action == "oy") {
        return toggle_discussion_vote(topic->votes, view.viewer->id);
    }
    // The author acts on the topic; the community's owner and its moderators with the bit 4
    // delete, pin and lock it too, each such act in the community's log.
    SiteCommunity* community =
        topic->community ? view.communities.find(*topic->community) : nullptr;
    const auto logged =
        std::ranges::find(discussion_moderation_words, action, &DiscussionModerationWord::action);
    // All three conditions are needed: the topic belongs to a community, the action has a log
    // word, and the viewer has the right. A moderator sending "cozuldu" for someone else's topic
    // fails the second and gets 403. An author who may also moderate counts as a moderator, so
    // acts on their own topic are logged too.
    const bool moderates = community != nullptr && logged != discussion_moderation_words.end() &&
                           community->may(view.viewer->id, discussion_topics_bit);
    if (topic->author != view.viewer->id && !moderates) {
        return error_reply(403, "yetki");
    }
    // The entry is written before the action because "sil" removes the topic whose id it carries.
    // `moderates` implies one of the three listed actions, so an unknown action cannot leave an
    // entry behind.
    if (moderates) {
        view.communities.record(*community, AuditEntry{.id = 0,
                                                       .at = view.now,
                                                       .actor = view.viewer->id,
                                                       .action = std::string(logged->logged),
                                                       .target_user = std::nullopt,
                                                       .target = topic->id,
                                                       .detail = std::nullopt});
    }
    if (action == "cozuldu") {
        const auto comment = text_member(body, "comment");
        // Takes the body's "comment" text, or "evet" when none was sent. A later call overwrites
        // the earlier value.
        topic->solved = comment.value_or("evet");
    } else if (action == "sil") {
        // Replies go first, because the predicate still reads the topic's id. They are found by
        // target: a topic "t7" takes every comment on "konu:t7" with it.
        view.discussions.comments.erase(
            std::remove_if(view.discussions.comments.begin(), view.discussions.comments.end(),
                           [&](const SiteComment& c) { return c.target == "konu:" + topic->id; }),
            view.discussions.comments.end());
        // Compares addresses, so exactly the topic found above goes. `topic` must not be used
        // after this line.
        std::erase_if(view.discussions.topics, [&](const SiteTopic& t) { return &t == topic; });
    } else if (action == "sabitle") {
        // Pinning and locking are toggles: sending the same action twice restores the former
        // state.
        topic->pinned = !topic->pinned;
    } else if (action == "kilit") {
        topic->locked = !topic->locked;
    } else {
        // Only the topic's author gets this far with an unknown action; others were stopped with
        // 403.
        return error_reply(400, "gecersiz");
    }
    return ok_reply();
}

SiteReply write_discussion_topic(SiteStore& site, const SiteRequest& request) {
    // Parsed before any lock is taken but judged only after the sign-in check, so a visitor with a
    // broken body gets 401, not 400.
    const auto body = request.json_object();
    return with_discussions(site, request, true, [&](const DiscussionView& view) {
        if (view.viewer == nullptr) {
            return signed_out_reply();
        }
        if (!body) {
            return error_reply(400, "gecersiz");
        }
        // One path serves two purposes: a body with an "action" works on an existing topic, and
        // one without it posts a new topic.
        if (const auto action = text_member(*body, "action")) {
            return discussion_topic_action(view, *action, *body);
        }
        return new_discussion_topic(view, *body);
    });
}

SiteReply read_discussion_comments(SiteStore& site, const SiteRequest& request) {
    const bool own = request.query_value("mine") == "1";
    const bool by_target = request.query.contains("skill");
    // The bare list reads no session, so "voted" is false throughout it. With `skill` the session
    // is read but signing in is not required.
    return with_discussions(site, request, own || by_target, [&](const DiscussionView& view) {
        if (own && view.viewer == nullptr) {
            return signed_out_reply();
        }
        const std::string target = request.query_value("skill");
        nlohmann::json comments = nlohmann::json::array();
        const auto& all = view.discussions.comments;
        // `skill` wins when sent together with `mine=1`, though that pair still needs a signed-in
        // user. This list runs oldest first, in stored order, and has no limit.
        if (by_target) {
            for (const SiteComment& comment : all) {
                if (comment.target == target) {
                    comments.push_back(discussion_comment_json(view, comment));
                }
            }
        } else {
            // The newest first: the user's own, or the latest on skills.
            for (auto it = all.rbegin(); it != all.rend(); ++it) {
                // The user's own list includes replies to topics and is not capped. The other
                // skips targets starting with "konu:" and takes nothing more after 50 comments,
                // which are the newest since the walk runs backwards.
                const bool kept = own ? it->author == view.viewer->id
                                      : !it->target.starts_with("konu:") &&
                                            comments.size() < discussion_latest_comments;
                if (kept) {
                    comments.push_back(discussion_comment_json(view, *it));
                }
            }
        }
        return json_reply({{"comments", comments}});
    });
}

SiteReply write_discussion_comment(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    return with_discussions(site, request, true, [&](const DiscussionView& view) {
        if (view.viewer == nullptr) {
            return signed_out_reply();
        }
        // A missing body is treated as a missing target and refused just below, which is what
        // allows `*body` to be read further down without another test.
        const auto target = body ? text_member(*body, "skill") : std::nullopt;
        const auto text = body ? text_member(*body, "text") : std::nullopt;
        if (!target || target->empty()) {
            return error_reply(400, "gecersiz");
        }
        if (!text || trimmed(*text).empty() || holds_refused_word(*text)) {
            return error_reply(400, "icerik");
        }
        // The prefix is five characters long, so "konu:t7" leaves "t7" for the lookup. A target
        // without it is stored as sent, with no lookup.
        if (target->starts_with("konu:")) {
            SiteTopic* topic = view.discussions.find_topic(target->substr(5));
            if (topic == nullptr) {
                return error_reply(404, "yok");
            }
            // A lock stops new replies from everyone, the author and the moderators included.
            if (topic->locked) {
                return error_reply(403, "kilitli");
            }
            topic->last = view.now;
        }
        // "parent" is optional; when sent, it has to name an existing comment.
        const auto parent = text_member(*body, "parent");
        if (parent && view.discussions.find_comment(*parent) == nullptr) {
            return error_reply(404, "yok");
        }
        // The kind defaults to "Yorum". The votes are not named here and so start empty.
        SiteComment comment{.id = view.discussions.new_comment_id(),
                            .target = *target,
                            .parent = parent,
                            .kind = text_member(*body, "kind").value_or("Yorum"),
                            .text = *text,
                            .author = view.viewer->id,
                            .at = view.now};
        const std::string id = comment.id;
        view.discussions.comments.push_back(std::move(comment));
        return json_reply({{"id", id}}, 201);
    });
}

// Needs no body: the comment comes from the path and the voter from the session, and the toggle is
// the one topics use.
SiteReply vote_discussion_comment(SiteStore& site, const SiteRequest& request) {
    return with_discussions(site, request, true, [&](const DiscussionView& view) {
        if (view.viewer == nullptr) {
            return signed_out_reply();
        }
        SiteComment* comment = view.discussions.find_comment(request.param("id"));
        if (comment == nullptr) {
            return error_reply(404, "yok");
        }
        return toggle_discussion_vote(comment->votes, view.viewer->id);
    });
}

// The name in "{id}" is the one vote_discussion_comment asks request.param for, so the two have to
// be changed together.
constexpr Route discussion_routes_table[] = {
    {"GET", "/api/konular", &read_discussion_topics},
    {"POST", "/api/konular", &write_discussion_topic},
    {"GET", "/api/comments", &read_discussion_comments},
    {"POST", "/api/comments", &write_discussion_comment},
    {"POST", "/api/comments/{id}/vote", &vote_discussion_comment},
};

} // namespace

// The table has static storage, so the returned value may refer to it for as long as the site
// runs.
RouteTable discussion_routes() {
    return discussion_routes_table;
}

} // namespace zuv::testing::fake_site
