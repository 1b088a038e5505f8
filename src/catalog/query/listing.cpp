/*
 * Decodes listing and count answers of the site with a strict reader of limited nesting depth. A
 * listing, and each row in it, may arrive as an object with keys or as an array with fixed
 * positions, so the code peeks at the kind of value and takes the matching path. Both paths of a
 * listing meet in read_listing_field. The helpers return false on failure and leave the error in
 * the reader, from where the outer functions pick it up.
 */
#include "catalog/query/listing.hpp"

#include <array>
#include <tuple>

#include <nlohmann/json.hpp>

#include "json/messages.hpp"
#include "json/record.hpp"
#include "json/writer.hpp"

namespace zuv::catalog {
namespace {

constexpr std::size_t row_fields = 8;
constexpr std::size_t listing_fields = 4;
// The required fields are the first three of listing_keys. A key's place there is also its
// position in the array form and its case in read_listing_field, so the order must change in all
// of them together.
constexpr std::size_t listing_required = 3;
constexpr std::array<std::string_view, listing_fields> listing_keys = {"page", "more", "items",
                                                                       "total"};

// After the last expected element: the array must end here.
bool end_of_array(json::Reader& reader, std::size_t read) {
    const json::Step step = reader.next_element();
    if (step == json::Step::failed) {
        return false;
    }
    if (step == json::Step::end) {
        return true;
    }
    // Surplus elements are skipped one by one only to report the true length: a row of 10 values
    // arrives with read at 8, counts 9 for the first extra and 10 for the second. A malformed
    // surplus value fails with its own error instead.
    std::size_t count = read + 1;
    if (!reader.skip_value()) {
        return false;
    }
    for (;;) {
        const json::Step next = reader.next_element();
        if (next == json::Step::failed) {
            return false;
        }
        if (next == json::Step::end) {
            break;
        }
        ++count;
        if (!reader.skip_value()) {
            return false;
        }
    }
    return reader.fail(json::invalid_length(count, "fewer elements in array"));
}

bool read_row_field(json::Reader& reader, std::size_t index, ListingRow& row) {
    // The case numbers are the positions of the array form; the default serves index 7, the last
    // one the caller passes.
    switch (index) {
    case 0:
        return json::read_into(reader, row.slug);
    case 1:
        return json::read_into(reader, row.type);
    case 2:
        return json::read_into(reader, row.title);
    case 3:
        return json::read_into(reader, row.description);
    case 4:
        return json::read_into(reader, row.category);
    case 5:
        return json::read_into(reader, row.repo);
    case 6:
        return json::read_into(reader, row.stars);
    default:
        return json::read_into(reader, row.stats);
    }
}

// The array form: exactly eight values, null standing for an absent one.
bool read_row_elements(json::Reader& reader, ListingRow& row) {
    if (!reader.begin_array()) {
        return false;
    }
    for (std::size_t i = 0; i < row_fields; ++i) {
        const json::Step step = reader.next_element();
        if (step == json::Step::failed) {
            return false;
        }
        if (step == json::Step::end) {
            // Here i is the number of values already read, so an array of 6 reports length 6.
            // Trailing values cannot be left out; they have to be sent as null.
            return reader.fail(json::invalid_length(i, "struct ListingRow with 8 elements"));
        }
        if (!read_row_field(reader, i, row)) {
            return false;
        }
    }
    return end_of_array(reader, row_fields);
}

bool read_rows(json::Reader& reader, std::vector<ListingRow>& rows) {
    json::Kind kind;
    if (!reader.peek(kind)) {
        return false;
    }
    if (kind != json::Kind::array) {
        return reader.fail_invalid_type("a sequence");
    }
    rows.clear();
    // Each row is decoded in place, and the reference from emplace_back is used only until that
    // read ends, before the vector can grow again. A row that fails stays behind half filled, but
    // read_listing then returns the error and not the listing.
    return reader.read_elements([&] { return read_listing_row(reader, rows.emplace_back()); });
}

bool read_listing_field(json::Reader& reader, std::size_t index, Listing& listing) {
    switch (index) {
    case 0:
        return json::read_into(reader, listing.page);
    case 1:
        return json::read_into(reader, listing.more);
    case 2:
        return read_rows(reader, listing.items);
    default:
        return json::read_into(reader, listing.total);
    }
}

bool read_listing_object(json::Reader& reader, Listing& listing) {
    std::array<bool, listing_fields> seen{};
    const bool ok = reader.read_members([&](std::string_view key) {
        std::size_t index = listing_fields;
        for (std::size_t i = 0; i < listing_fields; ++i) {
            if (listing_keys[i] == key) {
                index = i;
            }
        }
        // Unknown keys are passed over, so extra fields in the answer do not break reading, though
        // their values must still be well formed.
        if (index == listing_fields) {
            return reader.skip_value();
        }
        // A repeated known key is an error; the later value does not silently win.
        if (seen[index]) {
            return reader.fail_at(reader.last_key_span().end, json::duplicate_field(key));
        }
        seen[index] = true;
        return read_listing_field(reader, index, listing);
    });
    if (!ok) {
        return false;
    }
    // Checked after the whole object, so keys may come in any order. The first gap in listing_keys
    // order is reported: an object with only "items" fails on "page". A missing "total" is
    // accepted.
    for (std::size_t i = 0; i < listing_required; ++i) {
        if (!seen[i]) {
            return reader.fail_at(reader.offset() - 1, json::missing_field(listing_keys[i]));
        }
    }
    return true;
}

bool read_listing_elements(json::Reader& reader, Listing& listing) {
    if (!reader.begin_array()) {
        return false;
    }
    for (std::size_t i = 0; i < listing_fields; ++i) {
        const json::Step step = reader.next_element();
        if (step == json::Step::failed) {
            return false;
        }
        if (step == json::Step::end) {
            // Three elements are enough, since only the total may be left out; an array of two
            // fails with length 2.
            if (i < listing_required) {
                return reader.fail(json::invalid_length(i, "struct Listing with 4 elements"));
            }
            return true;
        }
        if (!read_listing_field(reader, i, listing)) {
            return false;
        }
    }
    return end_of_array(reader, listing_fields);
}

bool read_listing_value(json::Reader& reader, Listing& listing) {
    json::Kind kind;
    if (!reader.peek(kind)) {
        return false;
    }
    if (kind == json::Kind::object) {
        return read_listing_object(reader, listing);
    }
    if (kind == json::Kind::array) {
        return read_listing_elements(reader, listing);
    }
    return reader.fail_invalid_type("struct Listing");
}

} // namespace

bool read_listing_row(json::Reader& reader, ListingRow& row) {
    json::Kind kind;
    if (!reader.peek(kind)) {
        return false;
    }
    if (kind == json::Kind::array) {
        return read_row_elements(reader, row);
    }
    return json::read_into(reader, row);
}

std::expected<Listing, json::Error> read_listing(std::string_view body) {
    json::Reader reader(body, json::strict(site_answer_max_depth));
    Listing listing;
    // finish() is part of the check so that text following a complete listing is refused.
    if (!read_listing_value(reader, listing) || !reader.finish()) {
        return std::unexpected(reader.error());
    }
    return listing;
}

std::expected<CountsResponse, json::Error> read_counts_response(std::string_view body) {
    return json::read<CountsResponse>(body, json::strict(site_answer_max_depth));
}

std::expected<ListingRow, json::Error> decode_listing_row(const nlohmann::json& value) {
    // The value is written out and parsed again so that it passes through the same row reader, and
    // the same rules, as a row in a site answer.
    const std::string text = json::dump(value);
    json::Reader reader(text, json::strict(site_answer_max_depth));
    ListingRow row;
    if (!read_listing_row(reader, row) || !reader.finish()) {
        // Only the message is kept, because a position would refer to the temporary text made
        // here, which the caller never sees.
        return std::unexpected(json::Error{reader.error().message});
    }
    return row;
}

} // namespace zuv::catalog
