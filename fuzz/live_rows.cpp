// The site's listing rows turned into catalogue items, over a small embedded catalogue and a
// cache file written from the input. Input: the listing page, then (after a "---8<---" line)
// the text of the cache file of the first row's live id.
//
// Every usable row (a site key as slug, type skill or mcp, a title that is not blank) gives a
// record, and only those do; its item is an embedded one or "zuv-live:{slug}" with bounded,
// well-formed texts; the record writes as a cache file and reads back equal; the suggestion
// path (item_from_listing_row) converts the row's generic value to the same item, and the
// record is found again afterwards.

#include "catalog/query/live_rows.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/utf8.h>

#include "catalog/catalog.hpp"
#include "catalog/catalog_ids.hpp"
#include "catalog/live/catalog_entry.hpp"
#include "catalog/live/live_catalog.hpp"
#include "catalog/live/live_records.hpp"
#include "catalog/query/listing.hpp"
#include "catalog/query/search_text.hpp"
#include "json/document.hpp"
#include "json/writer.hpp"
#include "support/check.hpp"
#include "support/input_text.hpp"
#include "support/scratch_folder.hpp"
#include "text/utf8_sequence.hpp"
#include "url/url.hpp"

namespace zuv::fuzz {
namespace {

using catalog::Item;

constexpr std::string_view site_url = "https://zuvskills.example";

Item embedded_item(std::string id, std::string name, std::string type, std::string repo) {
    Item item;
    item.id = std::move(id);
    item.name = std::move(name);
    item.description = "An embedded item.";
    item.type = std::move(type);
    item.author = repo.substr(0, repo.find('/'));
    item.repo = std::move(repo);
    item.source = "https://github.com/" + item.repo;
    item.category = "kod";
    return item;
}

// The embedded catalogue the rows are matched against: a skill with a recipe, an MCP server,
// a pick (never matched) and two items sharing a key (matched by neither).
catalog::Catalog embedded_catalog() {
    catalog::Catalog catalog;
    Item skill = embedded_item("skill:acme/tools:lint/SKILL.md", "lint", "skill", "acme/tools");
    skill.install = nlohmann::json{{"kind", "skill"},
                                   {"repo", "acme/tools"},
                                   {"revision", std::string(40, 'a')},
                                   {"directory", "lint"}};
    catalog.items.push_back(std::move(skill));
    catalog.items.push_back(embedded_item("mcp:acme/server", "Acme Server", "mcp", "acme/server"));
    Item pick = embedded_item("zuv-pick:acme", "acme", "skill", "acme/pick");
    pick.pick.emplace();
    pick.pick->id = "acme";
    catalog.items.push_back(std::move(pick));
    catalog.items.push_back(embedded_item("skill:twin/a", "twin", "skill", "twin/repo"));
    catalog.items.push_back(embedded_item("skill:twin/b", "Twin", "skill", "Twin/Repo"));
    return catalog;
}

// What every run shares and never changes: the catalogue, its indexes and one HTTP client
// (never used for a request; building one per run would set libcurl up each time).
struct Fixture {
    catalog::Catalog catalog = embedded_catalog();
    ScratchFolder scratch;
    std::shared_ptr<catalog::LiveCatalog> prototype;

    Fixture() {
        auto live = catalog::new_live_catalog(scratch.path(), catalog);
        expect(live.has_value(), "the live catalogue is built");
        prototype = std::move(*live);
    }

    // A live catalogue of its own for one run: nothing recent, the shared cache folder.
    std::unique_ptr<catalog::LiveCatalog> fresh() const {
        return std::make_unique<catalog::LiveCatalog>(
            prototype->cacheDir, prototype->client, prototype->localIndex, prototype->embeddedIds);
    }
};

std::size_t code_points(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

const Item* embedded_with_id(const catalog::Catalog& catalog, std::string_view id) {
    for (const Item& item : catalog.items) {
        if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

bool usable(const catalog::ListingRow& row) {
    return catalog::is_site_key(row.slug) && (row.type == "skill" || row.type == "mcp") &&
           !catalog::trim_white_space(row.title).empty();
}

// `sources`: the records a row may take a recipe from (the cache file, the rows remembered).
void check_record(const Fixture& fixture, const catalog::ListingRow& row,
                  const catalog::LiveRecord& record,
                  const std::vector<catalog::LiveRecord>& sources) {
    const Item& item = record.item;
    expect(record.slug == row.slug, "the record keeps the row's slug");
    const Item* embedded = embedded_with_id(fixture.catalog, item.id);
    expect(embedded != nullptr || item.id == std::string(catalog::live_id_prefix) + row.slug,
           "an item is an embedded one or the row's live item", [&] { return item.id; });
    expect(!catalog::trim_white_space(item.name).empty() && text::is_well_formed_utf8(item.name),
           "the item has a name");
    if (item.type != "skill" || embedded == nullptr) {
        expect(code_points(item.name) <= 180 && row.title.find(item.name) != std::string::npos,
               "the name is the row's title, trimmed and cut to 180 characters");
    }
    expect(text::is_well_formed_utf8(item.description) && code_points(item.description) <= 8000,
           "the description is cut to 8000 characters of UTF-8");
    expect(item.repo.empty() || catalog::repo_name_valid(item.repo) || embedded != nullptr,
           "a live item's repository has the owner/name form", [&] { return item.repo; });
    expect(item.stats.has_value() == row.stats.has_value() &&
               (!item.stats || *item.stats == *row.stats),
           "the counters are the row's");
    expect(!row.stars || item.stars == row.stars, "the stars are the row's when it has them");
    if (embedded == nullptr) {
        expect(item.type == row.type, "a live item has the row's type");
        const auto source = url::parse_url(item.source);
        expect(source && source->scheme == "https", "a live item's source is an https page",
               [&] { return item.source; });
    }
    if (embedded == nullptr && item.install) {
        const bool cached = std::ranges::any_of(sources, [&](const catalog::LiveRecord& source) {
            return source.item.id == item.id && source.slug == record.slug &&
                   source.item.repo == item.repo && source.item.install == item.install;
        });
        expect(cached, "a live item's recipe comes from a record of the same slug and repository");
    }
    const auto written = catalog::write_live_record(record);
    expect(written.has_value(), "the record can be written as a cache file");
    const auto again = catalog::read_live_record(*written);
    expect(again && *again == record, "the cache file reads back as the record",
           [&] { return *written; });
}

void write_cache_file(const catalog::LiveCatalog& live, std::string_view id,
                      std::string_view text) {
    const auto path = catalog::live_cache_path(live, id);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

} // namespace
} // namespace zuv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    static const fuzz::Fixture fixture;
    const auto parts = fuzz::input_parts(fuzz::input_text(data, size), 2);
    const auto listing = catalog::read_listing(parts[0]);
    if (!listing) {
        return 0;
    }
    const auto live = fixture.fresh();
    std::string cached_id;
    if (!listing->items.empty() && catalog::is_site_key(listing->items.front().slug)) {
        cached_id = std::string(catalog::live_id_prefix) + listing->items.front().slug;
        fuzz::write_cache_file(*live, cached_id, parts[1]);
    }
    const auto value = json::parse_value(parts[0], json::strict(catalog::site_answer_max_depth));
    const nlohmann::json* rows = nullptr;
    if (value) {
        rows = value->is_object() ? &(*value)["items"] : &(*value)[2];
    }
    std::vector<catalog::LiveRecord> sources;
    if (!cached_id.empty()) {
        if (auto cached = catalog::read_live_record(parts[1])) {
            sources.push_back(std::move(*cached));
        }
    }
    for (std::size_t i = 0; i < listing->items.size(); ++i) {
        const catalog::ListingRow& row = listing->items[i];
        const auto record =
            catalog::live_record_from_row(*live, row, fixture.catalog.items, fuzz::site_url);
        fuzz::expect(record.has_value() == fuzz::usable(row), "exactly the usable rows convert");
        if (!record) {
            continue;
        }
        fuzz::check_record(fixture, row, *record, sources);
        if (rows == nullptr) {
            continue;
        }
        const auto item = catalog::item_from_listing_row(*live, fixture.catalog.items, (*rows)[i],
                                                         fuzz::site_url);
        fuzz::expect(item && *item == record->item,
                     "a suggestion converts to the item its row converts to");
        sources.push_back(*record);
        const auto found = catalog::find_live_record(*live, item->id);
        fuzz::expect(found && found->item.id == item->id && found->slug == row.slug,
                     "a remembered record is found again by its id");
        const auto entry = catalog::find_catalog_entry(*live, fixture.catalog, item->id);
        fuzz::expect(entry && *entry == found->item,
                     "the catalogue entry of the id is the remembered item");
    }
    if (!cached_id.empty()) {
        std::filesystem::remove(catalog::live_cache_path(*live, cached_id));
    }
    return 0;
}
