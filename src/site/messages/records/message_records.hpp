#pragma once
// The direct-message records: the inbox page of conversations, one conversation's page of
// messages, and the site's answer to a sent message. One record serves both sides: the
// interface receives exactly the decoded fields under the site's keys.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/lenient.hpp"
#include "json/schema.hpp"

namespace zuv::site::messages {

// The other party of a conversation (a brief without a picture).
struct Person {
    std::string id;
    std::string name;
    std::optional<std::string> handle;
    std::optional<std::string> mate;
    bool staff = false;
};

constexpr auto json_schema(json::tag<Person>) {
    using namespace zuv::json;
    return record<Person>("Person", with_reader("id", &Person::id, lenient_text),
                          with_reader("name", &Person::name, lenient_text),
                          with_reader("handle", &Person::handle, lenient_optional_text),
                          with_reader("mate", &Person::mate, lenient_optional_text),
                          with_reader("staff", &Person::staff, lenient_flag))
        .allow_array();
}

// The newest message of a conversation; `at` is the site's date-time text, unparsed.
struct LastMessage {
    std::string text;
    std::string at;
    bool mine = false;
};

constexpr auto json_schema(json::tag<LastMessage>) {
    using namespace zuv::json;
    return record<LastMessage>("LastMessage", with_reader("text", &LastMessage::text, lenient_text),
                               with_reader("at", &LastMessage::at, lenient_text),
                               with_reader("mine", &LastMessage::mine, lenient_flag))
        .allow_array();
}

struct Conversation {
    std::int64_t id = 0;
    Person with;
    std::int64_t unread = 0;
    std::optional<LastMessage> last; // none when the newest message was taken back
};

constexpr auto json_schema(json::tag<Conversation>) {
    using namespace zuv::json;
    return record<Conversation>("Conversation",
                                with_reader("id", &Conversation::id, lenient_integer),
                                defaulted("with", &Conversation::with),
                                with_reader("unread", &Conversation::unread, lenient_integer),
                                optional("last", &Conversation::last))
        .allow_array();
}

struct Inbox {
    std::vector<Conversation> items;
    std::optional<std::string> next; // the cursor of the following page
    std::int64_t unread = 0;
    std::int64_t requests = 0;
};

constexpr auto json_schema(json::tag<Inbox>) {
    using namespace zuv::json;
    return record<Inbox>("Inbox", defaulted("items", &Inbox::items),
                         with_reader("next", &Inbox::next, lenient_optional_text),
                         with_reader("unread", &Inbox::unread, lenient_integer),
                         with_reader("requests", &Inbox::requests, lenient_integer))
        .allow_array();
}

struct DirectMessage {
    std::int64_t id = 0;
    bool mine = false;
    std::string text;
    std::string at; // the site's date-time text, unparsed
};

constexpr auto json_schema(json::tag<DirectMessage>) {
    using namespace zuv::json;
    return record<DirectMessage>("DirectMessage",
                                 with_reader("id", &DirectMessage::id, lenient_integer),
                                 with_reader("mine", &DirectMessage::mine, lenient_flag),
                                 with_reader("text", &DirectMessage::text, lenient_text),
                                 with_reader("at", &DirectMessage::at, lenient_text))
        .allow_array();
}

struct Thread {
    Person with;
    std::string state; // "istek" (a request not accepted yet), "acik" (open) or another word
    std::vector<DirectMessage> items;
    bool more = false; // older messages exist
};

constexpr auto json_schema(json::tag<Thread>) {
    using namespace zuv::json;
    return record<Thread>("Thread", defaulted("with", &Thread::with),
                          with_reader("state", &Thread::state, lenient_text),
                          defaulted("items", &Thread::items),
                          with_reader("more", &Thread::more, lenient_flag))
        .allow_array();
}

struct SentMessage {
    std::int64_t conversation = 0;
    DirectMessage message;
};

constexpr auto json_schema(json::tag<SentMessage>) {
    using namespace zuv::json;
    return record<SentMessage>(
               "SentMessage",
               with_reader("conversation", &SentMessage::conversation, lenient_integer),
               defaulted("message", &SentMessage::message))
        .allow_array();
}

} // namespace zuv::site::messages
