#pragma once
// The site's public discussion pages, read without a session: the site-wide topic list and the
// comments of a topic or the latest skill comments. Required keys are named by the first one
// missing; a key given twice, null where no optional text stands, or an integer out of its
// range makes the whole page unreadable. Written with every key, null for none.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/schema.hpp"

namespace zuv::site::discussions {

// The argument of read_community; `page` counts from 1, 0 when left out.
struct CommunityQuery {
    std::string search;
    std::string channel;
    std::uint64_t page = 0;
};

constexpr auto json_schema(json::tag<CommunityQuery>) {
    using namespace zuv::json;
    using Q = CommunityQuery;
    return record<Q>("CommunityQuery", defaulted("search", &Q::search),
                     defaulted("channel", &Q::channel), defaulted("page", &Q::page))
        .allow_array();
}

struct CommunityAuthor {
    std::optional<std::string> id;
    std::optional<std::string> name;
    bool staff = false;
};

constexpr auto json_schema(json::tag<CommunityAuthor>) {
    using namespace zuv::json;
    using A = CommunityAuthor;
    return record<A>("CommunityAuthor", optional("id", &A::id), optional("name", &A::name),
                     defaulted("staff", &A::staff));
}

struct PublicTopic {
    std::string id;
    std::string title;
    std::string body;
    std::string channel;
    std::optional<CommunityAuthor> author;
    std::string at;
    std::uint32_t replies = 0;
    std::uint32_t votes = 0;
    bool locked = false; // closed to replies
};

constexpr auto json_schema(json::tag<PublicTopic>) {
    using namespace zuv::json;
    using T = PublicTopic;
    return record<T>("PublicTopic", required("id", &T::id), required("title", &T::title),
                     required("body", &T::body), required("channel", &T::channel),
                     optional("author", &T::author), required("at", &T::at),
                     required("replies", &T::replies), required("votes", &T::votes),
                     required("locked", &T::locked));
}

struct CommunityPage {
    std::vector<PublicTopic> items;
    bool more = false;
};

constexpr auto json_schema(json::tag<CommunityPage>) {
    using namespace zuv::json;
    return record<CommunityPage>("CommunityPage", required("items", &CommunityPage::items),
                                 required("more", &CommunityPage::more));
}

struct CommunityComment {
    std::string id;
    std::optional<std::string> skill; // the comment's target as the site writes it
    std::optional<std::string> name;
    std::string text;
    std::string kind;
    std::string at;
    std::uint32_t votes = 0;
    bool staff = false;
};

constexpr auto json_schema(json::tag<CommunityComment>) {
    using namespace zuv::json;
    using C = CommunityComment;
    return record<C>("CommunityComment", required("id", &C::id), optional("skill", &C::skill),
                     optional("name", &C::name), required("text", &C::text),
                     required("kind", &C::kind), required("at", &C::at),
                     required("votes", &C::votes), defaulted("staff", &C::staff));
}

struct CommentPage {
    std::vector<CommunityComment> comments;
};

constexpr auto json_schema(json::tag<CommentPage>) {
    using namespace zuv::json;
    return record<CommentPage>("CommentPage", required("comments", &CommentPage::comments));
}

} // namespace zuv::site::discussions
