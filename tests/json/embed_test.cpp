// Records that embed another record's fields, through a base class or a member: the fields are
// read and written at the embedding record's level, in place, by the embedded record's rules,
// and the messages name them as any field of the record.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "json/json.hpp"

namespace zuv::json::embed_cases {

// The shared part: a required key, an optional one left out when absent, a list.
struct Listing {
    std::string id;
    // Absent and null both read as no value. On writing, the key is left out when there is no
    // value, by the rule in the schema below.
    std::optional<std::uint64_t> stars;
    std::vector<std::string> tags;

    bool operator==(const Listing&) const = default;
};

// The library finds this function by argument-dependent lookup through the type inside `tag`, so
// it must stay in the namespace of `Listing`. The order of the fields here is the order in which
// they are written and the order of the elements when a record is read from an array.
constexpr auto json_schema(tag<Listing>) {
    return record<Listing>("Listing", required("id", &Listing::id),
                           optional("stars", &Listing::stars).omit_if_absent(),
                           defaulted("tags", &Listing::tags));
}

// The shared part as a base class, between fields of the record's own. Both embedding records
// are named "Row" so that their messages are the same.
struct ListingRow : Listing {
    std::string kind;
    std::string note;
};

// The place of `embed` among the fields counts: as an array the row is kind, id, stars, tags,
// note. The three embedded fields take positions 1 to 3 and push `note` to position 4.
constexpr auto json_schema(tag<ListingRow>) {
    return record<ListingRow>("Row", required("kind", &ListingRow::kind), embed<Listing>(),
                              defaulted("note", &ListingRow::note))
        .allow_array()
        .deny_unknown_fields();
}

// The shared part as a member, at the same place.
struct ListingEntry {
    std::string kind;
    Listing listing;
    std::string note;
};

constexpr auto json_schema(tag<ListingEntry>) {
    return record<ListingEntry>("Row", required("kind", &ListingEntry::kind),
                                embed(&ListingEntry::listing),
                                defaulted("note", &ListingEntry::note))
        .allow_array()
        .deny_unknown_fields();
}

ListingRow make_row(std::string kind, Listing listing, std::string note) {
    // The base class comes first in aggregate initialization, so the listing stands before `kind`,
    // although `kind` is written first in JSON.
    ListingRow row{std::move(listing), std::move(kind), std::move(note)};
    return row;
}
// Refers to the base part of the row and copies nothing, so the result is valid only as long as
// the row. Together with the overload for `ListingEntry` it lets the typed tests reach the shared
// part in either form.
const Listing& listing_of(const ListingRow& row) {
    return row;
}

ListingEntry make_entry(std::string kind, Listing listing, std::string note) {
    return ListingEntry{std::move(kind), std::move(listing), std::move(note)};
}
const Listing& listing_of(const ListingEntry& entry) {
    return entry.listing;
}

template <class T>
T make(std::string kind, Listing listing, std::string note) {
    // Must be `if constexpr`: with a plain `if` both branches would be compiled, and neither
    // record converts to the other's type.
    if constexpr (std::is_same_v<T, ListingRow>)
        return make_row(std::move(kind), std::move(listing), std::move(note));
    else
        return make_entry(std::move(kind), std::move(listing), std::move(note));
}

// Embedded records that embed in their turn: the fields of all three levels stand in one
// object.
struct PinnedRow : ListingRow {
    bool pinned = false;
};

// The embedded schema brings its five fields along and `pinned` follows them. `PinnedEntry` below
// lists its fields in the same order, so both forms can be checked against one text.
constexpr auto json_schema(tag<PinnedRow>) {
    return record<PinnedRow>("PinnedRow", embed<ListingRow>(),
                             required("pinned", &PinnedRow::pinned));
}

struct PinnedEntry {
    ListingEntry entry;
    bool pinned = false;
};

constexpr auto json_schema(tag<PinnedEntry>) {
    return record<PinnedEntry>("PinnedEntry", embed(&PinnedEntry::entry),
                               required("pinned", &PinnedEntry::pinned));
}

// A key that the embedding record declares again stops the build where the schema is
// evaluated; the concept tells whether it would.
struct ClashThroughBase : Listing {
    std::string other;
};

// `id` comes in through the base and is declared again after it. `ClashThroughMember` covers the
// other order, with `tags` declared before the embedded part that brings it.
constexpr auto json_schema(tag<ClashThroughBase>) {
    return record<ClashThroughBase>("ClashThroughBase", embed<Listing>(),
                                    required("id", &ClashThroughBase::other));
}

struct ClashThroughMember {
    std::string other;
    Listing listing;
};

constexpr auto json_schema(tag<ClashThroughMember>) {
    return record<ClashThroughMember>("ClashThroughMember",
                                      required("tags", &ClashThroughMember::other),
                                      embed(&ClashThroughMember::listing));
}

// A template argument has to be a constant expression, so a schema whose evaluation fails makes
// the requirement false instead of stopping the build. `deny_unknown` merely supplies a bool to
// evaluate; its value plays no part in the answer.
template <class T>
concept schema_builds = requires {
    typename std::integral_constant<bool, json_schema(tag<T>{}).deny_unknown>;
};

static_assert(schema_builds<ListingRow> && schema_builds<ListingEntry>);
static_assert(schema_builds<PinnedRow> && schema_builds<PinnedEntry>);
static_assert(!schema_builds<ClashThroughBase>, "a key of the embedding record clashes");
static_assert(!schema_builds<ClashThroughMember>, "a key of the embedding record clashes");

namespace {

template <class T>
class EmbeddedRecord : public ::testing::Test {};

using EmbeddingForms = ::testing::Types<ListingRow, ListingEntry>;
// Runs each typed test for both forms with the same expectations, which proves that embedding
// through a base and through a member behave alike.
TYPED_TEST_SUITE(EmbeddedRecord, EmbeddingForms);

TYPED_TEST(EmbeddedRecord, WritesTheEmbeddedFieldsInPlaceByTheirRules) {
    struct Case {
        Listing listing;
        std::string written;
    };
    // The first case shows that absent `stars` leave no key, the second that an empty `tags` is
    // still written as `[]`.
    const Case cases[] = {
        {{"a", std::nullopt, {"x"}}, R"({"kind":"k","id":"a","tags":["x"],"note":"n"})"},
        {{"a", 3, {}}, R"({"kind":"k","id":"a","stars":3,"tags":[],"note":"n"})"},
    };
    for (const Case& c : cases) {
        const TypeParam value = make<TypeParam>("k", c.listing, "n");
        EXPECT_EQ(dump(value), c.written);
        // Compares values, and nlohmann objects do not keep the order of keys. Only the text
        // comparison above proves that the embedded fields stand between `kind` and `note`.
        EXPECT_EQ(to_nlohmann(value), nlohmann::json::parse(c.written));
    }
}

TYPED_TEST(EmbeddedRecord, ReadsTheEmbeddedFieldsFromTheSameObjectOrArray) {
    struct Case {
        const char* text;
        Listing listing;
        std::string note;
    };
    // The keys of an object may come in any order, while an array goes by position. In
    // `["k","a",null]` the null is `stars` at position 2; `tags` and `note` are missing at the end
    // and get their defaults.
    const Case cases[] = {
        {R"({"note":"n","tags":["x"],"id":"a","kind":"k","stars":3})", {"a", 3, {"x"}}, "n"},
        {R"({"kind":"k","id":"a"})", {"a", std::nullopt, {}}, ""},
        {R"(["k","a",3,["x"],"n"])", {"a", 3, {"x"}}, "n"},
        {R"(["k","a",null])", {"a", std::nullopt, {}}, ""},
    };
    for (const Case& c : cases) {
        const auto read_back = read<TypeParam>(c.text);
        ASSERT_TRUE(read_back) << c.text << ": " << read_back.error().to_string();
        EXPECT_EQ(read_back->kind, "k") << c.text;
        EXPECT_EQ(listing_of(*read_back), c.listing) << c.text;
        EXPECT_EQ(read_back->note, c.note) << c.text;
    }
}

TYPED_TEST(EmbeddedRecord, MessagesNameTheEmbeddedFieldsAsTheRecordsOwn) {
    struct Case {
        const char* text;
        const char* message;
    };
    // With several required fields missing, the first in schema order is named: `{"note":""}`
    // lacks `kind` and `id` and reports `kind`. The column is that of the last byte before the
    // closing brace, so `{"kind":"k"}`, whose brace is at 12, gives 11. A short array reports its
    // length instead of a field, and the 5 expected elements include the three embedded ones.
    const Case cases[] = {
        {R"({"kind":"k"})", "missing field `id` at line 1 column 11"},
        {R"({"id":"a"})", "missing field `kind` at line 1 column 9"},
        {R"({"note":""})", "missing field `kind` at line 1 column 10"},
        {R"({"kind":"k","id":5})",
         "invalid type: integer `5`, expected a string at line 1 column 18"},
        {R"({"kind":"k","id":"a","tags":null})",
         "invalid type: null, expected a sequence at line 1 column 32"},
        {R"({"kind":"k","id":"a","stars":-1})",
         "invalid value: integer `-1`, expected u64 at line 1 column 31"},
        {R"({"id":"a","id":"b"})", "duplicate field `id` at line 1 column 14"},
        {R"({"kind":"k","kind":"k"})", "duplicate field `kind` at line 1 column 18"},
        {R"({"kind":"k","id":"a","more":1})",
         "unknown field `more`, expected one of `kind`, `id`, `stars`, `tags`, `note` at line 1 "
         "column 28"},
        {R"(["k"])", "invalid length 1, expected struct Row with 5 elements at line 1 column 5"},
        {R"(["k","a",null,[],"",0])",
         "invalid length 6, expected fewer elements in array at line 1 column 22"},
        {"7", "invalid type: integer `7`, expected struct Row at line 1 column 1"},
    };
    for (const Case& c : cases) {
        const auto read_back = read<TypeParam>(c.text);
        ASSERT_FALSE(read_back) << c.text;
        EXPECT_EQ(read_back.error().to_string(), c.message) << c.text;
    }
}

TEST(NestedEmbedding, RecordsThatEmbedMayBeEmbeddedInTheirTurn) {
    const std::string text = R"({"kind":"k","id":"a","tags":["x"],"note":"n","pinned":true})";
    const Listing listing{"a", std::nullopt, {"x"}};

    PinnedRow row;
    // Assigns the `ListingRow` part as a whole and leaves `pinned` alone, which is why it is set
    // on its own afterwards.
    static_cast<ListingRow&>(row) = make_row("k", listing, "n");
    row.pinned = true;
    EXPECT_EQ(dump(row), text);
    const auto row_back = read<PinnedRow>(text);
    ASSERT_TRUE(row_back) << row_back.error().to_string();
    EXPECT_EQ(listing_of(*row_back), listing);
    EXPECT_EQ(row_back->note, "n");
    EXPECT_TRUE(row_back->pinned);

    const PinnedEntry entry{make_entry("k", listing, "n"), true};
    EXPECT_EQ(dump(entry), text);
    const auto entry_back = read<PinnedEntry>(text);
    ASSERT_TRUE(entry_back) << entry_back.error().to_string();
    EXPECT_EQ(entry_back->entry.listing, listing);
    EXPECT_EQ(entry_back->entry.kind, "k");
    EXPECT_TRUE(entry_back->pinned);
    // The missing `id` belongs to the record two levels further in, yet the message names it
    // without a path, as all three levels share one object.
    EXPECT_EQ(read<PinnedEntry>(R"({"kind":"k","pinned":true})").error().to_string(),
              "missing field `id` at line 1 column 25");
}

} // namespace
} // namespace zuv::json::embed_cases
