#pragma once
// The records of a community's discussions as the site sends them and the interface takes them:
// topics with their authors, a page of topics, one topic, the replies of a topic. No key is
// required; texts take only JSON strings (optional ones null too), counts and flags go through
// the lenient readers and never fail on a value's type. A known key given twice is unreadable,
// unknown keys are skipped. Written with every key, in declared order.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/lenient.hpp"
#include "json/schema.hpp"

namespace zuv::site::discussions {

struct TopicAuthor {
    std::optional<std::string> id;
    std::string name;
    bool staff = false;
};

constexpr auto json_schema(json::tag<TopicAuthor>) {
    using namespace zuv::json;
    using A = TopicAuthor;
    return record<A>("TopicAuthor", defaulted("id", &A::id), defaulted("name", &A::name),
                     with_reader("staff", &A::staff, read_lenient_bool));
}

struct CommunityTopic {
    std::string id;
    std::string channel;
    std::string title;
    std::string body;
    std::optional<std::string> skill;
    std::int64_t replies = 0;
    std::int64_t votes = 0;
    bool voted = false;
    std::optional<std::string> solved; // the site's solved marker, present once solved
    bool locked = false;
    bool pinned = false;
    std::optional<std::string> community;
    TopicAuthor author;
    bool mine = false;
    std::string at;
    std::string last; // the latest activity, as the site writes it
};

constexpr auto json_schema(json::tag<CommunityTopic>) {
    using namespace zuv::json;
    using T = CommunityTopic;
    return record<T>(
        "CommunityTopic", defaulted("id", &T::id), defaulted("channel", &T::channel),
        defaulted("title", &T::title), defaulted("body", &T::body), defaulted("skill", &T::skill),
        with_reader("replies", &T::replies, read_lenient_count),
        with_reader("votes", &T::votes, read_lenient_count),
        with_reader("voted", &T::voted, read_lenient_bool), defaulted("solved", &T::solved),
        with_reader("locked", &T::locked, read_lenient_bool),
        with_reader("pinned", &T::pinned, read_lenient_bool), defaulted("community", &T::community),
        defaulted("author", &T::author), with_reader("mine", &T::mine, read_lenient_bool),
        defaulted("at", &T::at), defaulted("last", &T::last));
}

struct CommunityTopicPage {
    std::vector<CommunityTopic> items;
    bool more = false;
};

constexpr auto json_schema(json::tag<CommunityTopicPage>) {
    using namespace zuv::json;
    using P = CommunityTopicPage;
    return record<P>("CommunityTopicPage", defaulted("items", &P::items),
                     with_reader("more", &P::more, read_lenient_bool));
}

// The site's answer to one topic: none when "topic" is missing or null.
struct OneTopic {
    std::optional<CommunityTopic> topic;
};

constexpr auto json_schema(json::tag<OneTopic>) {
    using namespace zuv::json;
    return record<OneTopic>("OneTopic", defaulted("topic", &OneTopic::topic));
}

struct TopicReply {
    std::string id;
    std::optional<std::string> parent; // none for a reply to the topic itself
    std::string kind;
    std::string text;
    std::string at;
    std::optional<std::string> name;
    std::int64_t votes = 0;
    bool voted = false;
    bool staff = false;
};

constexpr auto json_schema(json::tag<TopicReply>) {
    using namespace zuv::json;
    using R = TopicReply;
    return record<R>("TopicReply", defaulted("id", &R::id), defaulted("parent", &R::parent),
                     defaulted("kind", &R::kind), defaulted("text", &R::text),
                     defaulted("at", &R::at), defaulted("name", &R::name),
                     with_reader("votes", &R::votes, read_lenient_count),
                     with_reader("voted", &R::voted, read_lenient_bool),
                     with_reader("staff", &R::staff, read_lenient_bool));
}

struct ReplyList {
    std::vector<TopicReply> comments;
};

constexpr auto json_schema(json::tag<ReplyList>) {
    using namespace zuv::json;
    return record<ReplyList>("ReplyList", defaulted("comments", &ReplyList::comments));
}

} // namespace zuv::site::discussions
