#include "catalog/catalog.hpp"

#include <array>
#include <cstdint>

#include "json/messages.hpp"
#include "json/record.hpp"

namespace zuv::catalog {
namespace {

// Declaration order: items, source, generatedAt.
constexpr std::array<std::string_view, 3> member_keys = {"items", "source", "generatedAt"};

// A guess at the number of items from the size of the text, so that the list is allocated
// once for a document of the usual shape; the list still grows when the guess is short.
std::size_t expected_items(std::string_view text) {
    constexpr std::size_t bytes_per_item = 480;
    return text.size() / bytes_per_item;
}

bool read_items(json::Reader& reader, std::vector<Item>& items, std::size_t hint) {
    json::Kind kind;
    if (!reader.peek(kind)) {
        return false;
    }
    if (kind != json::Kind::array) {
        return reader.fail_invalid_type("a sequence");
    }
    if (!reader.begin_array()) {
        return false;
    }
    items.clear();
    items.reserve(hint);
    for (;;) {
        const json::Step step = reader.next_element();
        if (step == json::Step::failed) {
            return false;
        }
        if (step == json::Step::end) {
            return true;
        }
        if (!read_item(reader, items.emplace_back())) {
            return false;
        }
    }
}

} // namespace

std::expected<Catalog, json::Error> read_catalog(std::string_view text) {
    json::Reader reader(text, json::strict(catalog_max_depth));
    Catalog catalog;
    const auto fail = [&] { return std::unexpected(reader.error()); };

    json::Kind kind;
    if (!reader.peek(kind)) {
        return fail();
    }
    if (kind != json::Kind::object) {
        reader.fail_invalid_type("struct Catalog");
        return fail();
    }
    if (!reader.begin_object()) {
        return fail();
    }
    std::uint32_t seen = 0;
    std::string_view key;
    for (;;) {
        const json::Step step = reader.next_member(key);
        if (step == json::Step::failed) {
            return fail();
        }
        if (step == json::Step::end) {
            break;
        }
        unsigned member = 0;
        while (member < member_keys.size() && member_keys[member] != key) {
            ++member;
        }
        if (member == member_keys.size()) {
            if (!reader.skip_value()) {
                return fail();
            }
            continue;
        }
        const std::uint32_t bit = std::uint32_t{1} << member;
        if ((seen & bit) != 0) {
            reader.fail_at(reader.last_key_span().end, json::duplicate_field(key));
            return fail();
        }
        seen |= bit;
        bool ok = false;
        switch (member) {
        case 0:
            ok = read_items(reader, catalog.items, expected_items(text));
            break;
        case 1:
            ok = json::read_into(reader, catalog.source);
            break;
        default:
            ok = json::read_into(reader, catalog.generatedAt);
            break;
        }
        if (!ok) {
            return fail();
        }
    }
    for (unsigned member = 0; member < member_keys.size(); ++member) {
        if ((seen & (std::uint32_t{1} << member)) == 0) {
            reader.fail_at(reader.offset() - 1, json::missing_field(member_keys[member]));
            return fail();
        }
    }
    if (!reader.finish()) {
        return fail();
    }
    return catalog;
}

void write_catalog(const Catalog& catalog, std::string& out) {
    json::Writer writer(out);
    writer.begin_object();
    writer.key("generatedAt");
    writer.string(catalog.generatedAt);
    writer.key("source");
    writer.string(catalog.source);
    writer.key("items");
    writer.begin_array();
    for (const Item& item : catalog.items) {
        write_item(item, writer);
    }
    writer.end_array();
    writer.end_object();
}

} // namespace zuv::catalog
