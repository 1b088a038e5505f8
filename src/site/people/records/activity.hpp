/*
 * Pairs each record of a profile's communities and activity with a json_schema overload that binds
 * JSON keys to members. Activity arrives as RawActivity and leaves as ProfileActivity:
 * activity_from_raw in profile.cpp moves topics and comments across whole, since both sides share
 * those types, and rebuilds each post to rename its time. Each schema also accepts an array, so
 * the order of its fields is part of the format.
 */
#pragma once
// The communities a profile's owner belongs to and their recent activity: topics, comments
// and update posts, each list in the site's order.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/lenient.hpp"
#include "json/schema.hpp"

namespace zuv::site::people {

struct ProfileCommunity {
    std::string id;
    std::string slug;
    std::string name;
    std::optional<std::string> avatar;
    std::optional<std::string> role; // "sahip", "yonetici" or any other word
};

// The array form is matched by position: ["c1","kod","Kod","a.png","sahip"] puts "sahip" into
// role. A field inserted before role would shift it, so new ones belong at the end.
constexpr auto json_schema(json::tag<ProfileCommunity>) {
    using namespace zuv::json;
    return record<ProfileCommunity>(
               "ProfileCommunity", with_reader("id", &ProfileCommunity::id, lenient_text),
               with_reader("slug", &ProfileCommunity::slug, lenient_text),
               with_reader("name", &ProfileCommunity::name, lenient_text),
               with_reader("avatar", &ProfileCommunity::avatar, lenient_optional_text),
               with_reader("role", &ProfileCommunity::role, lenient_optional_text))
        .allow_array();
}

struct ActivityTopic {
    std::string id;
    std::string title;
    std::int64_t replies = 0;
    std::optional<std::int64_t> at;
    std::optional<std::string> community; // the slug of the community holding it
};

constexpr auto json_schema(json::tag<ActivityTopic>) {
    using namespace zuv::json;
    return record<ActivityTopic>(
               "ActivityTopic", with_reader("id", &ActivityTopic::id, lenient_text),
               with_reader("title", &ActivityTopic::title, lenient_text),
               with_reader("replies", &ActivityTopic::replies, lenient_integer),
               with_reader("at", &ActivityTopic::at, lenient_time),
               with_reader("community", &ActivityTopic::community, lenient_optional_text))
        .allow_array();
}

struct ActivityComment {
    std::string id;
    std::string skill; // "konu:<topic>", "urun:<product>", "post:...", or a skill
    std::string text;
    std::optional<std::int64_t> at;
    std::optional<std::string> community;
};

constexpr auto json_schema(json::tag<ActivityComment>) {
    using namespace zuv::json;
    return record<ActivityComment>(
               "ActivityComment", with_reader("id", &ActivityComment::id, lenient_text),
               with_reader("skill", &ActivityComment::skill, lenient_text),
               with_reader("text", &ActivityComment::text, lenient_text),
               with_reader("at", &ActivityComment::at, lenient_time),
               with_reader("community", &ActivityComment::community, lenient_optional_text))
        .allow_array();
}

// An update post as the site sends it (its time under `created_at`).
struct RawPost {
    std::string id;
    std::string body;
    // Becomes ActivityPost::at with its value unchanged: created_at 1700 is answered as at 1700,
    // and a post without a time stays without one.
    std::optional<std::int64_t> created_at;
};

constexpr auto json_schema(json::tag<RawPost>) {
    using namespace zuv::json;
    return record<RawPost>("RawPost", with_reader("id", &RawPost::id, lenient_text),
                           with_reader("body", &RawPost::body, lenient_text),
                           with_reader("created_at", &RawPost::created_at, lenient_time))
        .allow_array();
}

// An update post as answered (its time under `at`).
struct ActivityPost {
    // activity_from_raw fills this struct by position from a post's id, body and created_at. As id
    // and body are both strings, swapping them here would still compile and put each in the
    // other's place.
    std::string id;
    std::string body;
    std::optional<std::int64_t> at;
};

constexpr auto json_schema(json::tag<ActivityPost>) {
    using namespace zuv::json;
    return record<ActivityPost>("ActivityPost", defaulted("id", &ActivityPost::id),
                                defaulted("body", &ActivityPost::body),
                                defaulted("at", &ActivityPost::at))
        .allow_array();
}

struct RawActivity {
    std::vector<ActivityTopic> topics;
    std::vector<ActivityComment> comments;
    std::vector<RawPost> posts;
};

constexpr auto json_schema(json::tag<RawActivity>) {
    using namespace zuv::json;
    // The lists themselves are read strictly, so a value of another JSON type in place of one
    // fails the reply, while the fields inside an entry go through lenient readers. A missing list
    // stays empty.
    return record<RawActivity>("RawActivity", defaulted("topics", &RawActivity::topics),
                               defaulted("comments", &RawActivity::comments),
                               defaulted("posts", &RawActivity::posts))
        .allow_array();
}

struct ProfileActivity {
    // Topics and comments must stay the first two members, in this order: activity_from_raw
    // initialises the struct by position, then appends the posts.
    std::vector<ActivityTopic> topics;
    std::vector<ActivityComment> comments;
    std::vector<ActivityPost> posts;
};

constexpr auto json_schema(json::tag<ProfileActivity>) {
    using namespace zuv::json;
    return record<ProfileActivity>("ProfileActivity", defaulted("topics", &ProfileActivity::topics),
                                   defaulted("comments", &ProfileActivity::comments),
                                   defaulted("posts", &ProfileActivity::posts))
        .allow_array();
}

} // namespace zuv::site::people
