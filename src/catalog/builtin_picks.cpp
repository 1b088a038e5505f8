#include "catalog/builtin_picks.hpp"

#include <iterator>
#include <string_view>
#include <unordered_set>

#include "json/messages.hpp"
#include "catalog/catalog_ids.hpp"

namespace zuv::catalog {
namespace {

bool is_official_pick(const Item& item) {
    return !item.install && item.pick && is_pick_id(item.id) &&
           std::string_view(item.id).substr(pick_id_prefix.size()) == item.pick->id;
}

bool read_bundle_items(json::Reader& reader, Bundle& bundle) {
    json::Kind kind;
    if (!reader.peek(kind)) {
        return false;
    }
    if (kind != json::Kind::object) {
        return reader.fail_invalid_type("struct Bundle");
    }
    if (!reader.begin_object()) {
        return false;
    }
    bool have_items = false;
    std::string_view key;
    for (;;) {
        const json::Step step = reader.next_member(key);
        if (step == json::Step::failed) {
            return false;
        }
        if (step == json::Step::end) {
            break;
        }
        if (key != "items") {
            if (!reader.skip_value()) {
                return false;
            }
            continue;
        }
        if (have_items) {
            return reader.fail_at(reader.last_key_span().end, json::duplicate_field(key));
        }
        have_items = true;
        if (!reader.begin_array()) {
            return false;
        }
        for (;;) {
            const json::Step element = reader.next_element();
            if (element == json::Step::failed) {
                return false;
            }
            if (element == json::Step::end) {
                break;
            }
            if (!read_item(reader, bundle.items.emplace_back())) {
                return false;
            }
        }
    }
    if (!have_items) {
        return reader.fail_at(reader.offset() - 1, json::missing_field("items"));
    }
    return true;
}

} // namespace

std::expected<Bundle, json::Error> read_bundle(std::string_view text) {
    json::Reader reader(text, json::strict());
    Bundle bundle;
    if (!read_bundle_items(reader, bundle) || !reader.finish()) {
        return std::unexpected(reader.error());
    }
    return bundle;
}

std::expected<std::vector<Item>, std::string> load_builtin_picks(std::string_view document) {
    auto bundle = read_bundle(document);
    if (!bundle) {
        return std::unexpected("Bundled picks could not be read: " + bundle.error().to_string());
    }
    std::vector<Item> picks;
    for (Item& item : bundle->items) {
        if (is_official_pick(item)) {
            picks.push_back(std::move(item));
        }
    }
    return picks;
}

void merge_builtin_picks(std::vector<Item>& items, std::vector<Item> picks) {
    std::unordered_set<std::string_view> taken;
    taken.reserve(items.size());
    for (const Item& item : items) {
        taken.insert(item.id);
    }
    std::erase_if(picks, [&](const Item& pick) { return taken.contains(pick.id); });
    items.insert(items.begin(), std::make_move_iterator(picks.begin()),
                 std::make_move_iterator(picks.end()));
}

} // namespace zuv::catalog
