#pragma once
// A live item as the program keeps it: the catalogue entry and its slug on the site. One
// record per cache file, written compact as {"item":{...},"slug":"..."}.

#include <expected>
#include <string>
#include <string_view>

#include "catalog/item.hpp"
#include "json/error.hpp"
#include "json/schema.hpp"

namespace zuv::catalog {

struct LiveRecord {
    Item item;        // for a live item, its id is the live id
    std::string slug; // the last part of the item's page address on the site

    bool operator==(const LiveRecord&) const = default;
};

// "item" and "slug" each exactly once (the item by the item rules), other keys skipped. The
// slug is not judged here.
constexpr auto json_schema(json::tag<LiveRecord>) {
    return json::record<LiveRecord>("LiveRecord", json::required("item", &LiveRecord::item),
                                    json::required("slug", &LiveRecord::slug));
}

// One record as a whole text (strict JSON; only white space may follow).
[[nodiscard]] std::expected<LiveRecord, json::Error> read_live_record(std::string_view text);

// The compact text, "item" then "slug"; fails when a text of the record is not UTF-8.
[[nodiscard]] std::expected<std::string, std::string> write_live_record(const LiveRecord& record);

// 1 to 160 bytes of ASCII letters, digits, "-" and "_".
bool is_live_slug(std::string_view slug);

// A record without a recipe, of the same slug and repository as an earlier record of its item,
// takes over the earlier item's recipe (absent or not) together with its source: a registry
// recipe comes from the item's page with the registry page as its source, and the installer
// derives the recipe again from that source. An earlier source that is not an https address
// (a damaged cache file) brings nothing over. Otherwise nothing changes.
void take_over_recipe(LiveRecord& record, LiveRecord&& earlier);

} // namespace zuv::catalog
