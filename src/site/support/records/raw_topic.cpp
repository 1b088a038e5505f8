/*
 * Reads and writes the optional topic of a thread, choosing by the kind of the next JSON value
 * between none and a whole record.
 */
#include "site/support/records/raw_topic.hpp"

#include "json/record.hpp"

namespace zuv::site::support {

bool deserialize_optional_raw_topic(json::Reader& reader, std::optional<RawTopic>& topic) {
    json::Kind kind{};
    if (!reader.peek(kind)) {
        return false;
    }
    // Clears a topic left from before, then consumes the null so the reader moves on.
    if (kind == json::Kind::null) {
        topic.reset();
        return reader.read_null();
    }
    // Anything but an object or an array is refused by the record's reader.
    RawTopic read;
    if (!json::read_into(reader, read)) {
        return false;
    }
    // Assigned only after a full read, so a failed one leaves the caller's topic unchanged.
    topic = std::move(read);
    return true;
}

bool json_read(json::Reader& reader, ThreadTopic& value) {
    return deserialize_optional_raw_topic(reader, value.topic);
}

void json_write(json::Writer& writer, const ThreadTopic& value) {
    if (value.topic) {
        json::write(writer, *value.topic);
    } else {
        writer.null();
    }
}

} // namespace zuv::site::support
