#include "catalog/live/live_record.hpp"

#include <algorithm>
#include <cstddef>

#include "json/messages.hpp"
#include "json/reader.hpp"
#include "json/record.hpp"
#include "json/writer.hpp"

namespace zuv::catalog {
namespace {

constexpr std::size_t max_slug_bytes = 160;

bool slug_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

bool read_record(json::Reader& reader, LiveRecord& record) {
    json::Kind kind;
    if (!reader.peek(kind)) {
        return false;
    }
    if (kind != json::Kind::object) {
        return reader.fail_invalid_type("struct LiveRecord");
    }
    bool seen_item = false;
    bool seen_slug = false;
    const auto once = [&](bool& seen, std::string_view key) {
        if (seen) {
            return reader.fail_at(reader.last_key_span().end, json::duplicate_field(key));
        }
        seen = true;
        return true;
    };
    const bool read = reader.read_members([&](std::string_view key) {
        if (key == "item") {
            return once(seen_item, "item") && read_item(reader, record.item);
        }
        if (key == "slug") {
            return once(seen_slug, "slug") && json::read_into(reader, record.slug);
        }
        return reader.skip_value();
    });
    if (!read) {
        return false;
    }
    if (!seen_item) {
        return reader.fail_at(reader.offset() - 1, json::missing_field("item"));
    }
    if (!seen_slug) {
        return reader.fail_at(reader.offset() - 1, json::missing_field("slug"));
    }
    return true;
}

} // namespace

std::expected<LiveRecord, json::Error> read_live_record(std::string_view text) {
    json::Reader reader(text, json::strict());
    LiveRecord record;
    if (!read_record(reader, record) || !reader.finish()) {
        return std::unexpected(reader.error());
    }
    return record;
}

std::expected<std::string, std::string> write_live_record(const LiveRecord& record) {
    std::string out;
    json::Writer writer(out);
    writer.begin_object();
    writer.key("item");
    write_item(record.item, writer);
    writer.key("slug");
    writer.string(record.slug);
    writer.end_object();
    // A file the reader would refuse is never written.
    if (!json::is_utf8(out)) {
        return std::unexpected(std::string("live record contains invalid UTF-8 text"));
    }
    return out;
}

bool is_live_slug(std::string_view slug) {
    return !slug.empty() && slug.size() <= max_slug_bytes && std::ranges::all_of(slug, slug_char);
}

} // namespace zuv::catalog
