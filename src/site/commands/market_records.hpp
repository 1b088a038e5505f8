#pragma once
// The records of the marketplace commands: the site's answer to an unlock, the shelf as the
// site sends it and as the interface reads it, and the body of a shelf change.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalog/usage_stats.hpp"
#include "json/schema.hpp"

namespace zuv::site::commands {

// The site's answer to spending credits on a bundle or a product; read from one object only.
struct Unlock {
    std::string status;
    std::optional<std::int64_t> cost;
    std::optional<bool> free;

    bool operator==(const Unlock&) const = default;
};

constexpr auto json_schema(json::tag<Unlock>) {
    using namespace json;
    return record<Unlock>("Unlock", defaulted("status", &Unlock::status),
                          optional("cost", &Unlock::cost), optional("free", &Unlock::free));
}

// The catalogue row of a shelved skill.
struct RawShelfRow {
    std::string slug;
    std::optional<std::string> type;
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<std::string> category;
    std::optional<std::string> repo;
    std::optional<std::int64_t> stars;
    std::vector<std::string> agents;
    std::optional<catalog::UsageStats> stats;
};

constexpr auto json_schema(json::tag<RawShelfRow>) {
    using namespace json;
    using R = RawShelfRow;
    return record<R>("RawShelfRow", defaulted("slug", &R::slug), defaulted("type", &R::type),
                     defaulted("title", &R::title), defaulted("description", &R::description),
                     defaulted("category", &R::category), defaulted("repo", &R::repo),
                     defaulted("stars", &R::stars), defaulted("agents", &R::agents),
                     defaulted("stats", &R::stats))
        .allow_array();
}

// One entry of the shelf as the site sends it.
struct RawShelfItem {
    std::string id;
    std::int64_t at = 0;
    std::optional<RawShelfRow> row;
    std::optional<catalog::UsageStats> stats;
};

constexpr auto json_schema(json::tag<RawShelfItem>) {
    using namespace json;
    using I = RawShelfItem;
    return record<I>("RawShelfItem", defaulted("id", &I::id), defaulted("at", &I::at),
                     defaulted("row", &I::row), defaulted("stats", &I::stats))
        .allow_array();
}

// The reply to reading the shelf.
struct RawShelf {
    std::vector<RawShelfItem> items;
};

constexpr auto json_schema(json::tag<RawShelf>) {
    using namespace json;
    return record<RawShelf>("RawShelf", defaulted("items", &RawShelf::items)).allow_array();
}

// One shelf entry as the interface reads it: every key but `stats`, which is left out when
// neither the row nor the entry has counters.
struct ShelfEntry {
    std::string id;
    std::optional<std::string> localId;
    std::int64_t at = 0;
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<std::string> kind;
    std::optional<std::string> category;
    std::optional<std::string> repo;
    std::optional<std::int64_t> stars;
    std::vector<std::string> agents;
    std::optional<catalog::UsageStats> stats;

    bool operator==(const ShelfEntry&) const = default;
};

constexpr auto json_schema(json::tag<ShelfEntry>) {
    using namespace json;
    using E = ShelfEntry;
    return record<E>("ShelfEntry", defaulted("id", &E::id), defaulted("localId", &E::localId),
                     defaulted("at", &E::at), defaulted("title", &E::title),
                     defaulted("description", &E::description), defaulted("kind", &E::kind),
                     defaulted("category", &E::category), defaulted("repo", &E::repo),
                     defaulted("stars", &E::stars), defaulted("agents", &E::agents),
                     optional("stats", &E::stats).omit_if_absent());
}

// The body of a shelf change: the skill, and `remove` true only to take it off.
struct ShelfChange {
    std::string skill;
    bool remove = false;
};

constexpr auto json_schema(json::tag<ShelfChange>) {
    using namespace json;
    return record<ShelfChange>("ShelfChange", required("skill", &ShelfChange::skill),
                               defaulted("remove", &ShelfChange::remove).omit_if_false());
}

// The skill's entry from the site's one: the row's fields and its counters before the entry's.
ShelfEntry shelf_entry_from_row(RawShelfItem item);

} // namespace zuv::site::commands
