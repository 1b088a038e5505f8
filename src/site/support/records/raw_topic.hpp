#pragma once
// The community topic that the support staff made from a ticket, as the thread reply carries
// it under "topic": an object by key or an array by position (id, link, votes, replies), read
// strictly. The thread reads the value through deserialize_optional_raw_topic: null is no
// topic, anything that is not a topic record fails the whole reply.

#include <cstdint>
#include <optional>
#include <string>

#include "json/reader.hpp"
#include "json/schema.hpp"
#include "json/writer.hpp"

namespace zuv::site::support {

struct RawTopic {
    std::string id;
    std::string link; // the topic's path on the site: "/c/{slug}/..." inside a community
    std::int64_t votes = 0;
    std::int64_t replies = 0;
};

constexpr auto json_schema(json::tag<RawTopic>) {
    using namespace zuv::json;
    return record<RawTopic>(
               "RawTopic", defaulted("id", &RawTopic::id), defaulted("link", &RawTopic::link),
               defaulted("votes", &RawTopic::votes), defaulted("replies", &RawTopic::replies))
        .allow_array();
}

// Reads the value at the reader's place: the literal null gives none; an object or an array
// is read as a RawTopic; any other value, or a topic that does not read, fails (false, with
// the reader's error).
[[nodiscard]] bool deserialize_optional_raw_topic(json::Reader& reader,
                                                  std::optional<RawTopic>& topic);

// The "topic" member of a thread reply, read through deserialize_optional_raw_topic.
struct ThreadTopic {
    std::optional<RawTopic> topic;
};

bool json_read(json::Reader& reader, ThreadTopic& value);
void json_write(json::Writer& writer, const ThreadTopic& value);

} // namespace zuv::site::support
