#pragma once
// Declaring a type's JSON form: the field, record, enumeration and tagged-enum builders. This
// header is all a file needs to declare a form; reading and writing by these declarations are
// in record.hpp, which only the files that read or write include.
//
// Declare a type's form once, next to the type, in a constexpr function `json_schema` found by
// argument-dependent lookup (same namespace as the type):
//
//   struct UsageStats {
//       std::optional<std::uint64_t> downloads, installs;
//   };
//   constexpr auto json_schema(zuv::json::tag<UsageStats>) {
//       using namespace zuv::json;
//       return record<UsageStats>("UsageStats",
//           optional("downloads", &UsageStats::downloads).omit_if_absent(),
//           optional("installs", &UsageStats::installs).omit_if_absent());
//   }
//
//   struct Query {
//       std::string search;
//       bool onlyReady = false;
//       std::uint64_t page = 0;
//   };
//   constexpr auto json_schema(zuv::json::tag<Query>) {
//       using namespace zuv::json;
//       return record<Query>("Query",              // messages say "struct Query"
//                   defaulted("search", &Query::search),
//                   defaulted("onlyReady", &Query::onlyReady),
//                   defaulted("page", &Query::page))
//           .allow_array();                         // also [search, onlyReady, page]
//   }
//
//   enum class VoteKind { topic, comment };
//   constexpr auto json_schema(zuv::json::tag<VoteKind>) {
//       using namespace zuv::json;
//       return enumeration<VoteKind>("VoteKind", choice("topic", VoteKind::topic),
//                                    choice("comment", VoteKind::comment));
//   }
//
//   struct SignIn { std::string provider; };   // record named "FlowRequest::SignIn" →
//   struct ConnectWhop {};                     //   "struct variant FlowRequest::SignIn"
//   struct Page { std::string path; };
//   struct FlowRequest : std::variant<SignIn, ConnectWhop, Page> { using variant::variant; };
//   constexpr auto json_schema(zuv::json::tag<SignIn>) {
//       return zuv::json::record<SignIn>("FlowRequest::SignIn",
//                                        zuv::json::required("provider", &SignIn::provider));
//   }
//   ... (ConnectWhop with no fields, Page with "path")
//   constexpr auto json_schema(zuv::json::tag<FlowRequest>) {
//       using namespace zuv::json;
//       return tagged<FlowRequest>("FlowRequest", "kind", alternative<SignIn>("signIn"),
//                                  alternative<ConnectWhop>("connectWhop"),
//                                  alternative<Page>("page"));
//   }
//
//   struct Change : std::variant<ConfigChange, SkillChange> { using variant::variant; };
//   constexpr auto json_schema(zuv::json::tag<Change>) {     // {"Config": {...}} or
//       using namespace zuv::json;                           // {"Skill": {...}}
//       return externally_tagged<Change>("Change", alternative<ConfigChange>("Config"),
//                                        alternative<SkillChange>("Skill"));
//   }
//
// Field rules (all keys compared byte for byte after unescaping):
//   required(key, &T::m)   missing key: "missing field `key`" (the first missing one in
//                          declaration order, reported after the object ends); null is decoded
//                          by the member's type (an optional member takes it as none).
//   defaulted(key, &T::m)  missing key: the member keeps its initial value; null is decoded by
//                          the member's type (so it is refused unless the type is optional).
//   optional(key, &T::m)   missing key or null: the member keeps its initial value (none for an
//                          optional member, the initial value otherwise).
//   with_reader(key, &T::m, fn)  the value, whatever it is, read into a generic value and
//                          converted by fn (the lenient readers, lenient.hpp); missing: initial.
//   embed<Base>()          the fields of Base's record, where Base is a base class of T;
//   embed(&T::m)           likewise for the record of member m: the fields are read and written
//                          at the level of T's own, at the place of the embed among T's fields,
//                          in the embedded record's declaration order and by its field rules
//                          (its name, array form, unknown-field rule and written order are not
//                          taken: those are T's). A record that embeds others is one record: its
//                          messages, its array form and its 64 fields count all of them.
// The keys of a record, embedded ones included, are distinct: a key declared twice stops the
// build where the schema is evaluated (record_keys_must_be_distinct...).
// A key met twice in one object: "duplicate field `key`". Keys the record does not name are
// skipped with their values (or refused with "unknown field `k`, expected ..." after
// .deny_unknown_fields()). Fields are written in declaration order (or in the order that
// .written_in_order(keys...) names); .omit_if_absent() leaves an optional (or a null generic
// value) out when empty, .omit_if_empty() leaves out an empty container, .omit_if_false() a
// false boolean, .read_only() is never written; .reserve_from_text(bytes) reserves a long list
// from the size of the text; .keep_later_keys() lets a map member's object repeat a key, the
// later value winning. A record declared .written_as_array() is written as the array of
// its fields, every one of them, in written order (as a pair is written: ["name",3]). Up to 64
// fields per record.
//
// Member types: std::string ("a string"), std::filesystem::path (a string; written as its bytes,
// so a caller whose paths may not be UTF-8 checks them first), bool ("a boolean"), the integer
// types ("u64", "i64", "u32", ...: integers only; `1.0`, `1e2` are "floating point", `-1` and
// `-0` for an unsigned type and out-of-range integers are "invalid value", `-0` for a signed
// type is 0; 2^64 and beyond are floating point, as serde_json reads them), double ("f64": any
// number), std::optional<T> and other optional types (null is none; any type with `value_type`,
// has_value(), reset(), emplace(value) and operator*, such as a box that keeps a rarely present
// record on the heap; a value that fails to read leaves the member as it was), std::vector<T> ("a
// sequence"), std::map<std::string, T> ("a map", repeated keys refused) and FlatMap<T>
// (flat_map.hpp: the same form, its entries in one sorted block), nlohmann::json (any value,
// kept as read and written back from that value, its object members sorted by key), RawValue
// (raw_value.hpp; written only: its text goes out as it stands), and every type with a
// json_schema. A member of a type without a form fails to compile where it is read or
// written.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace zuv::json {

// The argument of json_schema: names the type whose form is asked for.
template <class T>
struct tag {
    using type = T;
};

namespace detail {

template <std::size_t N>
constexpr std::array<std::uint8_t, N> identity_order() {
    std::array<std::uint8_t, N> order{};
    for (std::size_t i = 0; i < N; ++i)
        order[i] = static_cast<std::uint8_t>(i);
    return order;
}

// Reached only while a schema is evaluated at compile time, where calling a function that is
// not constexpr stops the build: the name is the message.
void written_in_order_must_name_every_field_of_the_record_once();
void reserve_from_text_needs_two_bytes_or_more();
void record_keys_must_be_distinct_embedding_and_embedded_records_included();

template <std::size_t N>
constexpr bool distinct(const std::array<std::string_view, N>& keys) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (keys[i] == keys[j])
                return false;
    return true;
}

} // namespace detail

enum class Presence : std::uint8_t { required, defaulted, optional };
enum class Emit : std::uint8_t { always, unless_absent, unless_empty, unless_false, never };

template <class Owner, class M>
struct Field {
    using owner_type = Owner;
    using member_type = M;
    using reader_fn = M (*)(const nlohmann::json&);

    std::string_view key;
    M Owner::*member;
    Presence presence = Presence::required;
    Emit emit = Emit::always;
    reader_fn reader = nullptr;
    std::size_t text_per_element = 0; // see reserve_from_text
    bool later_key_wins = false;      // see keep_later_keys

    constexpr Field omit_if_absent() const { return with_emit(Emit::unless_absent); }
    constexpr Field omit_if_empty() const { return with_emit(Emit::unless_empty); }
    constexpr Field omit_if_false() const {
        static_assert(std::is_same_v<M, bool>, "omit_if_false is for boolean members");
        return with_emit(Emit::unless_false);
    }
    constexpr Field read_only() const { return with_emit(Emit::never); }
    // The member in a value of the owner's type or of a type derived from it.
    constexpr M& of(Owner& value) const { return value.*member; }
    constexpr const M& of(const Owner& value) const { return value.*member; }
    // A list whose elements take about `bytes` of text each is reserved for from the size of
    // the text that remains where it begins, in place of counting its elements ahead (which
    // costs a second pass over a long list such as a catalogue's items). `bytes` is at least
    // 2, an element and its comma, so no more is reserved than the text could hold.
    constexpr Field reserve_from_text(std::size_t bytes) const {
        if (bytes < 2)
            detail::reserve_from_text_needs_two_bytes_or_more();
        Field f = *this;
        f.text_per_element = bytes;
        return f;
    }

    // A map (std::map<std::string, V>) whose object may repeat a key: the later value replaces
    // the earlier one, where a map otherwise refuses the repeat. Written in key order, as
    // every map.
    constexpr Field keep_later_keys() const {
        Field f = *this;
        f.later_key_wins = true;
        return f;
    }

private:
    constexpr Field with_emit(Emit e) const {
        Field f = *this;
        f.emit = e;
        return f;
    }
};

template <class O, class M>
constexpr Field<O, M> required(std::string_view key, M O::*member) {
    return {key, member, Presence::required};
}
template <class O, class M>
constexpr Field<O, M> defaulted(std::string_view key, M O::*member) {
    return {key, member, Presence::defaulted};
}
template <class O, class M>
constexpr Field<O, M> optional(std::string_view key, M O::*member) {
    return {key, member, Presence::optional};
}
template <class O, class M>
constexpr Field<O, M> with_reader(std::string_view key, M O::*member,
                                  std::type_identity_t<M> (*reader)(const nlohmann::json&)) {
    return {key, member, Presence::defaulted, Emit::always, reader};
}

// A field of the record of E reached in an Owner through its member `via`: the field's rules
// as E's record declares them, its member that of the E inside the Owner.
template <class Owner, class E, class F>
struct MemberField : F {
    using owner_type = Owner;

    E Owner::*via;

    constexpr auto& of(Owner& value) const { return F::of(value.*via); }
    constexpr const auto& of(const Owner& value) const { return F::of(value.*via); }
};

// The fields that embed() takes from another record, to stand among a record's own.
template <class... Fields>
struct Embedded {
    std::tuple<Fields...> fields;
};

// embed<Base>() and embed(&T::member): another record's fields among a record's own (see the
// field rules above).
template <class Base>
constexpr auto embed() {
    return std::apply([](auto... f) { return Embedded<decltype(f)...>{{f...}}; },
                      json_schema(tag<Base>{}).fields);
}

template <class Owner, class E>
constexpr auto embed(E Owner::*member) {
    return std::apply(
        [member](auto... f) {
            return Embedded<MemberField<Owner, E, decltype(f)>...>{{{f, member}...}};
        },
        json_schema(tag<E>{}).fields);
}

template <class T, class... Fields>
struct Record {
    static_assert(sizeof...(Fields) <= 64, "a record holds at most 64 fields");
    using value_type = T;

    std::string_view name; // "Query" → "struct Query"; "Change::Skill" → "struct variant ..."
    std::tuple<Fields...> fields;
    bool array_form = false;
    bool array_full = false; // the array form must give every field
    bool deny_unknown = false;
    bool array_written = false;
    // The fields' indexes in the order they are written (declaration order unless reordered).
    std::array<std::uint8_t, sizeof...(Fields)> write_order =
        detail::identity_order<sizeof...(Fields)>();

    constexpr Record allow_array() const {
        Record r = *this;
        r.array_form = true;
        return r;
    }
    // The array form with one element for every field, optional ones included: a shorter
    // array fails as one without a required field does.
    constexpr Record allow_full_array() const {
        Record r = allow_array();
        r.array_full = true;
        return r;
    }
    constexpr Record deny_unknown_fields() const {
        Record r = *this;
        r.deny_unknown = true;
        return r;
    }
    constexpr Record written_as_array() const {
        Record r = *this;
        r.array_written = true;
        return r;
    }
    // Writes the fields in the order of `keys` (each field named once), for a document whose
    // written order is not the order in which its missing fields are reported.
    template <class... Keys>
    constexpr Record written_in_order(Keys... keys) const {
        static_assert(sizeof...(Keys) == sizeof...(Fields), "name every field once");
        const std::array<std::string_view, sizeof...(Fields)> wanted{std::string_view(keys)...};
        const auto known = this->keys();
        Record r = *this;
        std::uint64_t named = 0;
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            std::size_t j = 0;
            while (j < known.size() && known[j] != wanted[i])
                ++j;
            if (j == known.size() || (named & (std::uint64_t{1} << j)) != 0)
                detail::written_in_order_must_name_every_field_of_the_record_once();
            named |= std::uint64_t{1} << j;
            r.write_order[i] = static_cast<std::uint8_t>(j);
        }
        return r;
    }
    static constexpr std::size_t size() { return sizeof...(Fields); }
    // "struct Name" or "struct variant Enum::Variant".
    std::string expecting() const {
        const bool variant = name.find("::") != std::string_view::npos;
        return std::string(variant ? "struct variant " : "struct ") + std::string(name);
    }
    constexpr std::array<std::string_view, sizeof...(Fields)> keys() const {
        return std::apply(
            [](const auto&... f) {
                return std::array<std::string_view, sizeof...(Fields)>{f.key...};
            },
            fields);
    }
};

namespace detail {

template <class F>
constexpr std::tuple<F> fields_of(F field) {
    return {field};
}
template <class... Fields>
constexpr std::tuple<Fields...> fields_of(Embedded<Fields...> embedded) {
    return embedded.fields;
}

template <class T, class... Fields>
constexpr Record<T, Fields...> make_record(std::string_view name, std::tuple<Fields...> fields) {
    static_assert((std::is_base_of_v<typename Fields::owner_type, T> && ...),
                  "every field must be a member of the record's type (or of a base of it)");
    const Record<T, Fields...> r{name, fields};
    if (!distinct(r.keys()))
        record_keys_must_be_distinct_embedding_and_embedded_records_included();
    return r;
}

} // namespace detail

// `parts` are fields and embed(...)s, in declaration order.
template <class T, class... Parts>
constexpr auto record(std::string_view name, Parts... parts) {
    return detail::make_record<T>(name, std::tuple_cat(detail::fields_of(parts)...));
}

template <class E>
struct Choice {
    std::string_view name;
    E value;
};
template <class E>
constexpr Choice<E> choice(std::string_view name, E value) {
    return {name, value};
}

template <class E, std::size_t N>
struct Enumeration {
    using value_type = E;
    std::string_view name;
    std::array<Choice<E>, N> choices;
    std::string_view expected = "string or map"; // serde_json's text for a non-string

    constexpr Enumeration expecting(std::string_view text) const {
        Enumeration e = *this;
        e.expected = text;
        return e;
    }
    constexpr std::array<std::string_view, N> names() const {
        std::array<std::string_view, N> out{};
        for (std::size_t i = 0; i < N; ++i)
            out[i] = choices[i].name;
        return out;
    }
};

template <class E, class... C>
constexpr Enumeration<E, sizeof...(C)> enumeration(std::string_view name, C... choices) {
    return {name, std::array<Choice<E>, sizeof...(C)>{choices...}};
}

template <class A>
struct Alternative {
    using type = A;
    std::string_view tag;
};
template <class A>
constexpr Alternative<A> alternative(std::string_view tag_value) {
    return {tag_value};
}

template <class V, class... A>
struct Tagged {
    using value_type = V;
    std::string_view name;    // "AccountAction" → "internally tagged enum AccountAction"
    std::string_view tag_key; // "kind" or "action"
    std::tuple<Alternative<A>...> alternatives;
    bool array_form = true;

    constexpr Tagged without_array_form() const {
        Tagged t = *this;
        t.array_form = false;
        return t;
    }
    constexpr std::array<std::string_view, sizeof...(A)> tags() const {
        return std::apply(
            [](const auto&... a) { return std::array<std::string_view, sizeof...(A)>{a.tag...}; },
            alternatives);
    }
};

// V is a std::variant<A...> or a class derived from one.
template <class V, class... A>
constexpr Tagged<V, A...> tagged(std::string_view name, std::string_view tag_key,
                                 Alternative<A>... alternatives) {
    return {name, tag_key, std::tuple<Alternative<A>...>{alternatives...}};
}

// An externally tagged enum (serde's default form): an object with exactly one member, named
// after the variant, whose value holds the variant's fields. Reading refuses an object with no
// member or more than one ("invalid value: map, expected map with a single key"), an unknown
// name ("unknown variant `v`, expected ..."), a bare string naming a variant ("invalid type:
// unit variant, expected struct variant") and any other value ("invalid type: ..., expected
// enum Name").
template <class V, class... A>
struct ExternallyTagged {
    using value_type = V;
    std::string_view name; // "Change" → "enum Change"; variants name themselves "Change::Skill"
    std::tuple<Alternative<A>...> alternatives;

    constexpr std::array<std::string_view, sizeof...(A)> tags() const {
        return std::apply(
            [](const auto&... a) { return std::array<std::string_view, sizeof...(A)>{a.tag...}; },
            alternatives);
    }
};

// V is a std::variant<A...> or a class derived from one.
template <class V, class... A>
constexpr ExternallyTagged<V, A...> externally_tagged(std::string_view name,
                                                      Alternative<A>... alternatives) {
    return {name, std::tuple<Alternative<A>...>{alternatives...}};
}

} // namespace zuv::json
