#pragma once
// The records of the signed-in user's own topics and comments, read strictly: every key may be
// missing (its default), a value of another JSON type is unreadable (null only for an optional
// text), integers are JSON integers within the signed 64-bit range, flags only true or false.
// A record may also come as the array of its values in field order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/schema.hpp"

namespace zuv::site::discussions {

struct Author {
    std::optional<std::string> id;
    std::string name;
};

constexpr auto json_schema(json::tag<Author>) {
    using namespace zuv::json;
    return record<Author>("Author", defaulted("id", &Author::id), defaulted("name", &Author::name))
        .allow_array();
}

struct Topic {
    std::string id;
    std::string channel;
    std::string title;
    std::string body;
    std::optional<std::string> skill; // a skill id or "urun:" and a product id
    std::int64_t replies = 0;
    std::int64_t votes = 0;
    bool voted = false;
    std::optional<std::string> solved;
    bool locked = false;
    Author author;
    bool mine = false;
    std::string at;
    std::string last;
};

constexpr auto json_schema(json::tag<Topic>) {
    using namespace zuv::json;
    return record<Topic>("Topic", defaulted("id", &Topic::id),
                         defaulted("channel", &Topic::channel), defaulted("title", &Topic::title),
                         defaulted("body", &Topic::body), defaulted("skill", &Topic::skill),
                         defaulted("replies", &Topic::replies), defaulted("votes", &Topic::votes),
                         defaulted("voted", &Topic::voted), defaulted("solved", &Topic::solved),
                         defaulted("locked", &Topic::locked), defaulted("author", &Topic::author),
                         defaulted("mine", &Topic::mine), defaulted("at", &Topic::at),
                         defaulted("last", &Topic::last))
        .allow_array();
}

struct TopicPage {
    std::vector<Topic> items;
    bool more = false;
};

constexpr auto json_schema(json::tag<TopicPage>) {
    using namespace zuv::json;
    return record<TopicPage>("TopicPage", defaulted("items", &TopicPage::items),
                             defaulted("more", &TopicPage::more))
        .allow_array();
}

struct RawComment {
    std::string id;
    std::string skill; // the target: a skill id, "konu:" and a topic id, "urun:" and a product id
    std::optional<std::string> parent;
    std::string kind;
    std::string text;
    std::string at;
    std::string name;
    std::optional<std::string> product;
    std::int64_t votes = 0;
    bool voted = false;
};

constexpr auto json_schema(json::tag<RawComment>) {
    using namespace zuv::json;
    using C = RawComment;
    return record<C>("RawComment", defaulted("id", &C::id), defaulted("skill", &C::skill),
                     defaulted("parent", &C::parent), defaulted("kind", &C::kind),
                     defaulted("text", &C::text), defaulted("at", &C::at),
                     defaulted("name", &C::name), defaulted("product", &C::product),
                     defaulted("votes", &C::votes), defaulted("voted", &C::voted))
        .allow_array();
}

struct CommentList {
    std::vector<RawComment> comments;
};

constexpr auto json_schema(json::tag<CommentList>) {
    using namespace zuv::json;
    return record<CommentList>("CommentList", defaulted("comments", &CommentList::comments))
        .allow_array();
}

// Where a comment stands: `kind` "topic", "product" or "skill", and that place's id.
struct CommentPlace {
    std::string kind;
    std::string id;
};

constexpr auto json_schema(json::tag<CommentPlace>) {
    using namespace zuv::json;
    return record<CommentPlace>("CommentPlace", defaulted("kind", &CommentPlace::kind),
                                defaulted("id", &CommentPlace::id));
}

struct MyComment {
    std::string id;
    CommentPlace place;
    std::string target;
    std::optional<std::string> parent;
    std::string kind;
    std::string text;
    std::string at;
    std::string author;
    std::optional<std::string> product;
    std::int64_t votes = 0;
    bool voted = false;
};

constexpr auto json_schema(json::tag<MyComment>) {
    using namespace zuv::json;
    using C = MyComment;
    return record<C>("MyComment", defaulted("id", &C::id), defaulted("place", &C::place),
                     defaulted("target", &C::target), defaulted("parent", &C::parent),
                     defaulted("kind", &C::kind), defaulted("text", &C::text),
                     defaulted("at", &C::at), defaulted("author", &C::author),
                     defaulted("product", &C::product), defaulted("votes", &C::votes),
                     defaulted("voted", &C::voted));
}

// "konu:" and an id is a topic, "urun:" and an id a product (byte for byte, nothing trimmed);
// any other text, the empty one included, is a skill id as a whole.
CommentPlace parse_comment_target(std::string_view target);

MyComment my_comment(RawComment raw);

// The answer of a vote: whether the user's vote now stands and the new count.
struct VoteResult {
    bool voted = false;
    std::int64_t votes = 0;
};

constexpr auto json_schema(json::tag<VoteResult>) {
    using namespace zuv::json;
    return record<VoteResult>("VoteResult", defaulted("voted", &VoteResult::voted),
                              defaulted("votes", &VoteResult::votes))
        .allow_array();
}

} // namespace zuv::site::discussions
