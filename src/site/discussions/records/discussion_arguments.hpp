#pragma once
// The argument records of the discussion commands that write: a new topic, a new comment, an
// action on a topic and the kind of a vote. Unknown keys are ignored; a key given twice or of
// the wrong type is the command layer's argument error.

#include <optional>
#include <string>
#include <variant>

#include "json/schema.hpp"

namespace zuv::site::discussions {

struct NewTopic {
    std::string channel;
    std::string title;
    std::string body;
    std::optional<std::string> skill;
};

constexpr auto json_schema(json::tag<NewTopic>) {
    using namespace zuv::json;
    return record<NewTopic>("NewTopic", required("channel", &NewTopic::channel),
                            required("title", &NewTopic::title), required("body", &NewTopic::body),
                            optional("skill", &NewTopic::skill))
        .allow_array();
}

struct NewComment {
    std::string target;
    std::string text;
    std::optional<std::string> parent;
    std::optional<std::string> kind;
};

constexpr auto json_schema(json::tag<NewComment>) {
    using namespace zuv::json;
    return record<NewComment>("NewComment", required("target", &NewComment::target),
                              required("text", &NewComment::text),
                              optional("parent", &NewComment::parent),
                              optional("kind", &NewComment::kind))
        .allow_array();
}

struct SolveTopic {
    std::optional<std::string> comment; // the comment that solved it, as given
};

struct DeleteTopic {};

constexpr auto json_schema(json::tag<SolveTopic>) {
    using namespace zuv::json;
    return record<SolveTopic>("TopicAction::solve", optional("comment", &SolveTopic::comment));
}

constexpr auto json_schema(json::tag<DeleteTopic>) {
    return json::record<DeleteTopic>("TopicAction::delete");
}

struct TopicAction : std::variant<SolveTopic, DeleteTopic> {
    using variant::variant;
};

constexpr auto json_schema(json::tag<TopicAction>) {
    using namespace zuv::json;
    return tagged<TopicAction>("TopicAction", "action", alternative<SolveTopic>("solve"),
                               alternative<DeleteTopic>("delete"));
}

enum class VoteKind { topic, comment };

constexpr auto json_schema(json::tag<VoteKind>) {
    using namespace zuv::json;
    return enumeration<VoteKind>("VoteKind", choice("topic", VoteKind::topic),
                                 choice("comment", VoteKind::comment));
}

} // namespace zuv::site::discussions
