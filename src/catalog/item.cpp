#include "catalog/item.hpp"

#include <array>
#include <cstddef>

#include "json/messages.hpp"
#include "json/record.hpp"

namespace zuv::catalog {
namespace {

// The members in declaration order; the first seven are required.
enum Member : unsigned {
    id,
    name,
    description,
    type,
    author,
    repo,
    source,
    tags,
    install,
    featured,
    license,
    category,
    stars,
    stats,
    pick,
    member_count,
};
constexpr unsigned required_count = 7;

constexpr std::array<std::string_view, member_count> member_keys = {
    "id",      "name",     "description", "type",     "author", "repo",  "source", "tags",
    "install", "featured", "license",     "category", "stars",  "stats", "pick",
};

int member_of(std::string_view key) {
    for (unsigned i = 0; i < member_count; ++i) {
        if (member_keys[i] == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Reads an optional member: null leaves it absent.
template <class Value, class Read>
bool read_optional(json::Reader& reader, Value& member, Read read) {
    json::Kind kind;
    if (!reader.peek(kind)) {
        return false;
    }
    if (kind == json::Kind::null) {
        member.reset();
        return reader.read_null();
    }
    return read();
}

bool read_member(json::Reader& reader, Member member, Item& item) {
    switch (member) {
    case id:
        return json::read_into(reader, item.id);
    case name:
        return json::read_into(reader, item.name);
    case description:
        return json::read_into(reader, item.description);
    case type:
        return json::read_into(reader, item.type);
    case author:
        return json::read_into(reader, item.author);
    case repo:
        return json::read_into(reader, item.repo);
    case source:
        return json::read_into(reader, item.source);
    case tags:
        return json::read_into(reader, item.tags);
    case install:
        return read_optional(reader, item.install,
                             [&] { return reader.read_value(item.install.emplace()); });
    case featured:
        return json::read_into(reader, item.featured);
    case license:
        return read_optional(reader, item.license,
                             [&] { return json::read_into(reader, item.license.emplace()); });
    case category:
        return json::read_into(reader, item.category);
    case stars:
        return read_optional(reader, item.stars,
                             [&] { return json::read_into(reader, item.stars.emplace()); });
    case stats:
        return read_optional(reader, item.stats,
                             [&] { return read_usage_stats(reader, item.stats.emplace()); });
    case pick:
        return read_pick_info(reader, item.pick);
    case member_count:
        break;
    }
    return false;
}

} // namespace

bool read_item(json::Reader& reader, Item& item) {
    json::Kind kind;
    if (!reader.peek(kind)) {
        return false;
    }
    if (kind != json::Kind::object) {
        return reader.fail_invalid_type("struct Item");
    }
    if (!reader.begin_object()) {
        return false;
    }
    item = Item{};
    std::uint32_t seen = 0;
    std::string_view key;
    for (;;) {
        const json::Step step = reader.next_member(key);
        if (step == json::Step::failed) {
            return false;
        }
        if (step == json::Step::end) {
            break;
        }
        const int member = member_of(key);
        if (member < 0) {
            if (!reader.skip_value()) {
                return false;
            }
            continue;
        }
        const std::uint32_t bit = std::uint32_t{1} << member;
        if ((seen & bit) != 0) {
            return reader.fail_at(reader.last_key_span().end, json::duplicate_field(key));
        }
        seen |= bit;
        if (!read_member(reader, static_cast<Member>(member), item)) {
            return false;
        }
    }
    for (unsigned i = 0; i < required_count; ++i) {
        if ((seen & (std::uint32_t{1} << i)) == 0) {
            // Placed at the closing brace, as the record decoders place it.
            return reader.fail_at(reader.offset() - 1, json::missing_field(member_keys[i]));
        }
    }
    return true;
}

std::expected<Item, json::Error> read_item(std::string_view text) {
    json::Reader reader(text, json::strict());
    Item item;
    if (!read_item(reader, item) || !reader.finish()) {
        return std::unexpected(reader.error());
    }
    return item;
}

void write_item(const Item& item, json::Writer& writer) {
    writer.begin_object();
    writer.key("id");
    writer.string(item.id);
    writer.key("name");
    writer.string(item.name);
    writer.key("description");
    writer.string(item.description);
    writer.key("type");
    writer.string(item.type);
    writer.key("author");
    writer.string(item.author);
    writer.key("repo");
    writer.string(item.repo);
    writer.key("source");
    writer.string(item.source);
    writer.key("tags");
    writer.begin_array();
    for (const std::string& tag : item.tags) {
        writer.string(tag);
    }
    writer.end_array();
    writer.key("install");
    if (item.install) {
        writer.value(*item.install);
    } else {
        writer.null();
    }
    writer.key("featured");
    writer.boolean(item.featured);
    writer.key("license");
    writer.optional_string(item.license);
    writer.key("category");
    writer.string(item.category);
    if (item.stars) {
        writer.key("stars");
        writer.number(*item.stars);
    }
    if (item.stats) {
        writer.key("stats");
        write_usage_stats(*item.stats, writer);
    }
    if (item.pick) {
        writer.key("pick");
        write_pick_info(*item.pick, writer);
    }
    writer.end_object();
}

void write_item(const Item& item, std::string& out) {
    json::Writer writer(out);
    write_item(item, writer);
}

nlohmann::json item_to_value(const Item& item) {
    nlohmann::json value = nlohmann::json::object();
    value["id"] = item.id;
    value["name"] = item.name;
    value["description"] = item.description;
    value["type"] = item.type;
    value["author"] = item.author;
    value["repo"] = item.repo;
    value["source"] = item.source;
    value["tags"] = json_array_from_strings(item.tags);
    value["install"] = item.install ? *item.install : nlohmann::json(nullptr);
    value["featured"] = item.featured;
    value["license"] = item.license ? nlohmann::json(*item.license) : nlohmann::json(nullptr);
    value["category"] = item.category;
    if (item.stars) {
        value["stars"] = *item.stars;
    }
    if (item.stats) {
        value["stats"] = usage_stats_to_value(*item.stats);
    }
    if (item.pick) {
        value["pick"] = pick_info_to_value(*item.pick);
    }
    return value;
}

} // namespace zuv::catalog
