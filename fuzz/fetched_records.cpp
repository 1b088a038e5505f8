// The records read from the site's answers: catalogue items, the counts answer, and the listing
// page with its rows (whose reader is written by hand, so it is checked against a second reading
// of the same text's generic value by the listing rules).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "catalog/item.hpp"
#include "catalog/query/listing.hpp"
#include "json/document.hpp"
#include "json/record.hpp"
#include "support/check.hpp"
#include "support/input_text.hpp"
#include "support/record_checks.hpp"

namespace zuv::fuzz {
namespace {

using catalog::Listing;
using catalog::ListingRow;

// An optional member: absent or null is none; otherwise it must read as T.
template <class T>
bool optional_from(const nlohmann::json* value, std::optional<T>& out) {
    // Nullopt here is a successful reading: the caller learns of a failure only from the returned
    // false, and any earlier value in out is cleared.
    if (value == nullptr || value->is_null()) {
        out.reset();
        return true;
    }
    // A value that is present but does not decode as T fails the whole record instead of counting
    // as none. In that case out keeps what it held.
    auto decoded = json::decode<T>(*value);
    if (!decoded) {
        return false;
    }
    out = std::move(*decoded);
    return true;
}

// Unlike optional_from, a null is not taken for absence: it goes to the decoder, and T's own rule
// decides. Only a missing member, a null pointer, fails outright.
template <class T>
bool required_from(const nlohmann::json* value, T& out) {
    if (value == nullptr) {
        return false;
    }
    auto decoded = json::decode<T>(*value);
    if (!decoded) {
        return false;
    }
    out = std::move(*decoded);
    return true;
}

// The pointer leads into the object itself, so it holds only while that object lives unchanged. A
// key whose value is null gives a pointer to that null, not nullptr, and the two readers above
// treat these cases differently.
const nlohmann::json* at(const nlohmann::json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// The eight members of a row, each by the type's own rule: from the object's keys, or from the
// array's elements in declaration order (an array of exactly eight).
std::optional<ListingRow> row_from_value(const nlohmann::json& value) {
    std::array<const nlohmann::json*, 8> members{};
    // The order is load-bearing: the indices used below, and the element positions of the array
    // form, both follow it. Keys of an object outside this list are ignored.
    constexpr std::array<std::string_view, 8> keys = {"slug",     "type", "title", "description",
                                                      "category", "repo", "stars", "stats"};
    if (value.is_object()) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            members[i] = at(value, keys[i]);
        }
    } else if (value.is_array() && value.size() == keys.size()) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            members[i] = &value[i];
        }
    } else {
        return std::nullopt;
    }
    ListingRow row;
    // Slug, type and title must be there; the other five may be missing or null. In the array form
    // nothing can be missing, so none is spelled as null.
    if (!required_from(members[0], row.slug) || !required_from(members[1], row.type) ||
        !required_from(members[2], row.title) || !optional_from(members[3], row.description) ||
        !optional_from(members[4], row.category) || !optional_from(members[5], row.repo) ||
        !optional_from(members[6], row.stars) || !optional_from(members[7], row.stats)) {
        return std::nullopt;
    }
    return row;
}

// The object form goes by key, the array form by position: page, more, items, total. An array of
// three leaves members[3] at nullptr, which optional_from reads as no total.
std::optional<Listing> listing_from_value(const nlohmann::json& value) {
    std::array<const nlohmann::json*, 4> members{};
    if (value.is_object()) {
        members = {at(value, "page"), at(value, "more"), at(value, "items"), at(value, "total")};
    } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            members[i] = &value[i];
        }
    } else {
        return std::nullopt;
    }
    Listing listing;
    // Items are only checked to be an array here. Their rows go through row_from_value below, so
    // that the rules written out in this file judge them, and one bad row refuses the whole page.
    if (!required_from(members[0], listing.page) || !required_from(members[1], listing.more) ||
        members[2] == nullptr || !members[2]->is_array() ||
        !optional_from(members[3], listing.total)) {
        return std::nullopt;
    }
    for (const nlohmann::json& element : *members[2]) {
        auto row = row_from_value(element);
        if (!row) {
            return std::nullopt;
        }
        listing.items.push_back(std::move(*row));
    }
    return listing;
}

bool same_listing(const Listing& a, const Listing& b) {
    return a.page == b.page && a.more == b.more && a.items == b.items && a.total == b.total;
}

// Reads the text twice, directly with the page reader and by way of a generic value, and compares
// first the decision and then the contents.
void check_listing(std::string_view text) {
    const auto listing = catalog::read_listing(text);
    if (!listing) {
        // An offset equal to the size is allowed, since a text that ends too soon is refused at
        // its end.
        expect(listing.error().has_position() && listing.error().offset <= text.size(),
               "a refused page is refused at a place within it");
    }
    const auto value = json::parse_value(text, json::strict(catalog::site_answer_max_depth));
    // Without a generic value there is nothing to hold the page reader against.
    if (!value) {
        return;
    }
    const auto expected = listing_from_value(*value);
    // From here on a listing implies an expected one, which the dereference of expected below
    // relies on.
    expect(listing.has_value() == expected.has_value(),
           "the page reader decides as the listing rules do",
           [&] { return listing ? std::string("read") : listing.error().to_string(); });
    if (!listing) {
        return;
    }
    expect(same_listing(*listing, *expected), "the page reader reads what the listing rules read");
    // The lookup by key or index is sound only because listing_from_value accepted this value, so
    // its items exist.
    const nlohmann::json& items = value->is_object() ? (*value)["items"] : (*value)[2];
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto row = catalog::decode_listing_row(items[i]);
        // The index fits both sides, because the listing equals the expected one, which holds one
        // row for each element.
        expect(row && *row == listing->items[i],
               "a row decoded from its value equals the row read");
    }
}

} // namespace
} // namespace zuv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    const std::string_view text = fuzz::input_text(data, size);
    fuzz::check_listing(text);
    (void)fuzz::check_record<catalog::CountsResponse>(text,
                                                      json::strict(catalog::site_answer_max_depth));
    const auto item = fuzz::check_record<catalog::Item>(text, json::strict());
    // Only the decisions of the two item readers are compared here, not the items they give.
    fuzz::expect(item.has_value() == catalog::read_item(text).has_value(),
                 "an item reads by its own reader as by its record");
    return 0;
}
