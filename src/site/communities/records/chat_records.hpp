#pragma once
// The records of a community's chat: one message, a page of messages as the site sends it
// ("last_read", "mod") and as it is answered ("lastRead", "moderator"), and the reply to a sent
// message. Read as every community record: by key or as an array of the fields in order; the
// id, the flags and the read marker through the lenient readers, `text` and `at` only as JSON
// strings.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/lenient.hpp"
#include "json/schema.hpp"
#include "site/communities/records/community_records.hpp"

namespace zuv::site::communities {

struct ChatMessage {
    std::int64_t id = 0;
    std::string text;
    std::string at; // the site's date-time text, passed on
    bool mine = false;
    std::optional<Person> sender;
};

constexpr auto json_schema(json::tag<ChatMessage>) {
    using namespace zuv::json;
    using M = ChatMessage;
    return record<M>("ChatMessage", with_reader("id", &M::id, read_lenient_int),
                     defaulted("text", &M::text), defaulted("at", &M::at),
                     with_reader("mine", &M::mine, read_lenient_bool),
                     defaulted("sender", &M::sender))
        .allow_array();
}

// `slow`: the seconds between two messages of one person; none or 0 when slow mode is off.
template <bool Answered>
struct ChatPageRecord {
    std::vector<ChatMessage> items;
    bool more = false;
    std::optional<std::int64_t> last_read;
    std::optional<std::int64_t> slow;
    bool moderator = false;
};

using RawChatPage = ChatPageRecord<false>;
using ChatPage = ChatPageRecord<true>;

template <bool Answered>
constexpr auto json_schema(json::tag<ChatPageRecord<Answered>>) {
    using namespace zuv::json;
    using P = ChatPageRecord<Answered>;
    return record<P>(Answered ? "ChatPage" : "RawChatPage", defaulted("items", &P::items),
                     with_reader("more", &P::more, read_lenient_bool),
                     with_reader(Answered ? "lastRead" : "last_read", &P::last_read,
                                 lenient_optional_integer),
                     with_reader("slow", &P::slow, lenient_optional_integer),
                     with_reader(Answered ? "moderator" : "mod", &P::moderator, read_lenient_bool))
        .allow_array();
}

// The page as answered: every value moved unchanged.
[[nodiscard]] ChatPage chat_page(RawChatPage raw);

// The site's reply to a sent message.
struct Sent {
    std::optional<ChatMessage> message;
};

constexpr auto json_schema(json::tag<Sent>) {
    using namespace zuv::json;
    return record<Sent>("Sent", defaulted("message", &Sent::message)).allow_array();
}

} // namespace zuv::site::communities
