#pragma once
// Table-driven decoding and writing of records, enumerations and tagged enums, with the
// serde-style messages that the program's error texts carry.
//
// Declare a type's JSON form once, next to the type, in a constexpr function `json_schema`
// found by argument-dependent lookup (same namespace as the type):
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
// Then:
//   std::expected<Catalog, Error> c = zuv::json::read<Catalog>(text, zuv::json::strict(127));
//   std::expected<Query, Error> q = zuv::json::decode<Query>(args["query"]); // no position
//   std::string out = zuv::json::dump(page);                  // compact, declaration order
//   zuv::json::write(store, buffer, zuv::json::Style::pretty);
//
// Field rules (all keys compared byte for byte after unescaping):
//   required(key, &T::m)   missing key: "missing field `key`" (the first missing one in
//                          declaration order, reported after the object ends); null is decoded
//                          by the member's type (a std::optional member takes it as none).
//   defaulted(key, &T::m)  missing key: the member keeps its initial value; null is decoded by
//                          the member's type (so it is refused unless the type is optional).
//   optional(key, &T::m)   missing key or null: the member keeps its initial value (none for a
//                          std::optional member, the initial value otherwise).
//   with_reader(key, &T::m, fn)  the value, whatever it is, read into a generic value and
//                          converted by fn (the lenient readers, lenient.hpp); missing: initial.
// A key met twice in one object: "duplicate field `key`". Keys the record does not name are
// skipped with their values (or refused with "unknown field `k`, expected ..." after
// .deny_unknown_fields()). Fields are written in declaration order; .omit_if_absent() leaves a
// std::optional (or a null generic value) out when empty, .omit_if_empty() leaves out an empty
// container, .read_only() is never written. Up to 64 fields per record.
//
// Member types: std::string ("a string"), bool ("a boolean"), the integer types ("u64", "i64",
// "u32", ...: integers only; `1.0`, `1e2` are "floating point", `-1` for an unsigned type and
// out-of-range integers are "invalid value"; 2^64 and beyond are floating point, as serde_json
// reads them), double ("f64": any number), std::optional<T> (null is none), std::vector<T>
// ("a sequence"), std::map<std::string, T> ("a map", repeated keys refused),
// nlohmann::json (any value, kept as read), and every type with a json_schema.
//
// Array form (records with .allow_array(); tagged enums always): the elements are the fields in
// declaration order; a shorter array leaves the rest at their defaults, except that a missing
// required field fails with "invalid length N, expected struct X with K elements"; a longer one
// fails with "invalid length N, expected fewer elements in array". A tagged enum's array holds
// the tag first, then the variant's fields ("invalid length N, expected K elements in
// sequence" when too long). Non-objects: "invalid type: {found}, expected struct X" /
// "internally tagged enum X"; an enumeration's non-strings: "invalid type: {found}, expected
// string or map" (serde_json's text; change with .expecting("...")); unknown names:
// "unknown variant `v`, expected `a` or `b`" / "one of `a`, `b`, `c`"; a tag that is not a
// string: "invalid type: ..., expected variant identifier"; no tag: "missing field `kind`".

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/error.hpp"
#include "json/messages.hpp"
#include "json/reader.hpp"
#include "json/writer.hpp"

namespace zuv::json {

// The argument of json_schema: names the type whose form is asked for.
template <class T>
struct tag {
    using type = T;
};

// ---------------------------------------------------------------------------------------------
// Declarations

enum class Presence : std::uint8_t { required, defaulted, optional };
enum class Emit : std::uint8_t { always, unless_absent, unless_empty, never };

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

    constexpr Field omit_if_absent() const { return with_emit(Emit::unless_absent); }
    constexpr Field omit_if_empty() const { return with_emit(Emit::unless_empty); }
    constexpr Field read_only() const { return with_emit(Emit::never); }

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

template <class T, class... Fields>
struct Record {
    static_assert(sizeof...(Fields) <= 64, "a record holds at most 64 fields");
    using value_type = T;

    std::string_view name; // "Query" → "struct Query"; "Change::Skill" → "struct variant ..."
    std::tuple<Fields...> fields;
    bool array_form = false;
    bool deny_unknown = false;

    constexpr Record allow_array() const {
        Record r = *this;
        r.array_form = true;
        return r;
    }
    constexpr Record deny_unknown_fields() const {
        Record r = *this;
        r.deny_unknown = true;
        return r;
    }
    static constexpr std::size_t size() { return sizeof...(Fields); }
    // "struct Name" or "struct variant Enum::Variant".
    std::string expecting() const {
        const bool variant = name.find("::") != std::string_view::npos;
        return std::string(variant ? "struct variant " : "struct ") + std::string(name);
    }
    std::array<std::string_view, sizeof...(Fields)> keys() const {
        return std::apply(
            [](const auto&... f) {
                return std::array<std::string_view, sizeof...(Fields)>{f.key...};
            },
            fields);
    }
};

template <class T, class... Fields>
constexpr Record<T, Fields...> record(std::string_view name, Fields... fields) {
    static_assert((std::is_same_v<typename Fields::owner_type, T> && ...),
                  "every field must be a member of the record's type");
    return {name, std::tuple<Fields...>{fields...}};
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
    std::array<std::string_view, N> names() const {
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
    std::array<std::string_view, sizeof...(A)> tags() const {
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

// ---------------------------------------------------------------------------------------------
// Entry points (definitions below)

// Reads one value of type T at the reader's place (the reader keeps the error on failure).
template <class T>
bool read_into(Reader& reader, T& value);

// The whole text as one T: only white space (and comments, relaxed) may follow it.
template <class T>
std::expected<T, Error> read(std::string_view text, ParseOptions options = {});

// An in-memory value (e.g. a command argument) as a T, by the same rules; the error has no
// position (serde_json's from_value). Object members come in the value's sorted key order.
template <class T>
std::expected<T, Error> decode(const nlohmann::json& value);

// Writing: members in declaration order, the field's emit rule applied.
template <class T>
void write(Writer& writer, const T& value);
template <class T>
void write(const T& value, std::string& out, Style style = Style::compact);
template <class T>
std::string dump(const T& value, Style style = Style::compact);
// The same members as a generic value (whose objects keep members sorted by key).
template <class T>
nlohmann::json to_nlohmann(const T& value);

// ---------------------------------------------------------------------------------------------
// Implementation

namespace detail {

bool read_text(Reader& r, std::string& out);
bool read_boolean(Reader& r, bool& out);
bool read_unsigned(Reader& r, std::uint64_t& out, std::uint64_t max, std::string_view name);
bool read_signed(Reader& r, std::int64_t& out, std::int64_t min, std::int64_t max,
                 std::string_view name);
bool read_float(Reader& r, double& out);
bool read_tag(Reader& r, std::string_view& tag); // a string, else "... expected variant identifier"
bool skip_rest_of_array(Reader& r, std::uint64_t& count);
std::string elements_text(std::size_t n); // "1 element" / "N elements"

template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};
template <class T>
struct is_vector : std::false_type {};
template <class T, class A>
struct is_vector<std::vector<T, A>> : std::true_type {};
template <class T>
struct is_string_map : std::false_type {};
template <class V, class C, class A>
struct is_string_map<std::map<std::string, V, C, A>> : std::true_type {};

template <class T>
concept described = requires {
    json_schema(tag<T>{});
};

template <class T>
inline constexpr auto schema_of = json_schema(tag<T>{});

template <class S>
struct is_record : std::false_type {};
template <class T, class... F>
struct is_record<Record<T, F...>> : std::true_type {};
template <class S>
struct is_enumeration : std::false_type {};
template <class E, std::size_t N>
struct is_enumeration<Enumeration<E, N>> : std::true_type {};
template <class S>
struct is_tagged : std::false_type {};
template <class V, class... A>
struct is_tagged<Tagged<V, A...>> : std::true_type {};

template <class T>
concept integer = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;

template <class T>
constexpr std::string_view integer_name() {
    constexpr bool s = std::is_signed_v<T>;
    switch (sizeof(T)) {
    case 1:
        return s ? "i8" : "u8";
    case 2:
        return s ? "i16" : "u16";
    case 4:
        return s ? "i32" : "u32";
    default:
        return s ? "i64" : "u64";
    }
}

template <class T>
bool read_any(Reader& r, T& out);

template <class T, class... F>
bool read_record(Reader& r, const Record<T, F...>& rec, T& out, std::string_view tag_key = {});

template <class Tuple, std::size_t... I>
int find_field([[maybe_unused]] const Tuple& fields, [[maybe_unused]] std::string_view key,
               std::index_sequence<I...>) {
    int found = -1;
    (void)((std::get<I>(fields).key == key ? (found = static_cast<int>(I), true) : false) || ...);
    return found;
}

template <class O, class M>
bool read_field(Reader& r, const Field<O, M>& f, O& out) {
    M& dest = out.*(f.member);
    if (f.reader != nullptr) {
        nlohmann::json v;
        if (!r.read_value(v, RepeatedKeys::keep_last))
            return false;
        dest = f.reader(v);
        return true;
    }
    if (f.presence == Presence::optional) {
        Kind k;
        if (!r.peek(k))
            return false;
        if (k == Kind::null)
            return r.read_null();
    }
    return read_any(r, dest);
}

template <class Tuple, class O, std::size_t... I>
bool read_field_at([[maybe_unused]] Reader& r, [[maybe_unused]] const Tuple& fields,
                   [[maybe_unused]] std::size_t index, [[maybe_unused]] O& out,
                   std::index_sequence<I...>) {
    bool ok = false;
    (void)((I == index ? (ok = read_field(r, std::get<I>(fields), out), true) : false) || ...);
    return ok;
}

template <class T, class... F, std::size_t... I>
bool check_required([[maybe_unused]] Reader& r, [[maybe_unused]] const Record<T, F...>& rec,
                    [[maybe_unused]] std::uint64_t seen, std::index_sequence<I...>) {
    bool ok = true;
    (void)(((std::get<I>(rec.fields).presence == Presence::required &&
             !(seen & (std::uint64_t{1} << I)))
                ? (ok = r.fail_at(r.offset() - 1, missing_field(std::get<I>(rec.fields).key)), true)
                : false) ||
           ...);
    return ok;
}

// After a short array of `given` elements: fails for the first required field not given.
template <class T, class... F, std::size_t... I>
bool check_required_elements([[maybe_unused]] Reader& r,
                             [[maybe_unused]] const Record<T, F...>& rec,
                             [[maybe_unused]] std::size_t given, std::index_sequence<I...>) {
    bool ok = true;
    (void)(((I >= given && std::get<I>(rec.fields).presence == Presence::required)
                ? (ok = r.fail(invalid_length(given, rec.expecting() + " with " +
                                                         elements_text(sizeof...(F)))),
                   true)
                : false) ||
           ...);
    return ok;
}

template <class T, class... F>
bool read_record_object(Reader& r, const Record<T, F...>& rec, T& out, std::string_view tag_key) {
    using indices = std::index_sequence_for<F...>;
    std::uint64_t seen = 0;
    const bool ok = r.read_members([&](std::string_view key) {
        const int index = find_field(rec.fields, key, indices{});
        if (index < 0) {
            if (rec.deny_unknown && key != tag_key) {
                const auto names = rec.keys();
                return r.fail(unknown_field(key, names));
            }
            return r.skip_value();
        }
        const std::uint64_t bit = std::uint64_t{1} << index;
        if (seen & bit)
            return r.fail_at(r.last_key_span().end, duplicate_field(key));
        seen |= bit;
        return read_field_at(r, rec.fields, static_cast<std::size_t>(index), out, indices{});
    });
    if (!ok)
        return false;
    return check_required(r, rec, seen, indices{});
}

// Reads the fields from array elements; the "[" (and, for a tagged enum, the tag) is consumed.
template <class T, class... F>
bool read_record_elements(Reader& r, const Record<T, F...>& rec, T& out, bool in_tagged_sequence) {
    using indices = std::index_sequence_for<F...>;
    constexpr std::size_t n = sizeof...(F);
    for (std::size_t i = 0; i < n; ++i) {
        const Step step = r.next_element();
        if (step == Step::failed)
            return false;
        if (step == Step::end)
            return check_required_elements(r, rec, i, indices{});
        if (!read_field_at(r, rec.fields, i, out, indices{}))
            return false;
    }
    const Step step = r.next_element();
    if (step == Step::failed)
        return false;
    if (step == Step::end)
        return true;
    std::uint64_t extra = 0;
    if (!skip_rest_of_array(r, extra))
        return false;
    if (in_tagged_sequence)
        return r.fail(invalid_length(n + extra, elements_text(n) + " in sequence"));
    return r.fail(invalid_length(n + extra, "fewer elements in array"));
}

template <class T, class... F>
bool read_record(Reader& r, const Record<T, F...>& rec, T& out, std::string_view tag_key) {
    Kind k;
    if (!r.peek(k))
        return false;
    if (k == Kind::object)
        return read_record_object(r, rec, out, tag_key);
    if (k == Kind::array && rec.array_form) {
        if (!r.begin_array())
            return false;
        return read_record_elements(r, rec, out, false);
    }
    return r.fail_invalid_type(rec.expecting());
}

template <class E, std::size_t N>
bool read_enumeration(Reader& r, const Enumeration<E, N>& en, E& out) {
    Kind k;
    if (!r.peek(k))
        return false;
    if (k != Kind::string)
        return r.fail_invalid_type(en.expected);
    std::string_view name;
    if (!r.read_string_view(name))
        return false;
    for (const auto& c : en.choices) {
        if (c.name == name) {
            out = c.value;
            return true;
        }
    }
    const auto names = en.names();
    return r.fail(unknown_variant(name, names));
}

template <class V, class A>
bool read_alternative(Reader& r, V& out, std::string_view tag_key, bool sequence) {
    A alt{};
    constexpr auto rec = schema_of<A>;
    const bool ok = sequence ? read_record_elements(r, rec, alt, true)
                             : read_record_object(r, rec, alt, tag_key);
    if (ok)
        out.template emplace<A>(std::move(alt));
    return ok;
}

template <class V, class... A, std::size_t... I>
bool read_alternative_at(Reader& r, const Tagged<V, A...>& t, std::size_t index, V& out,
                         bool sequence, std::index_sequence<I...>) {
    bool ok = false;
    (void)((I == index ? (ok = read_alternative<V, std::tuple_element_t<I, std::tuple<A...>>>(
                              r, out, t.tag_key, sequence),
                          true)
                       : false) ||
           ...);
    return ok;
}

template <class V, class... A>
bool match_tag(Reader& r, const Tagged<V, A...>& t, std::string_view tag, std::size_t& index) {
    const auto tags = t.tags();
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (tags[i] == tag) {
            index = i;
            return true;
        }
    }
    return r.fail(unknown_variant(tag, tags));
}

template <class V, class... A>
bool read_tagged(Reader& r, const Tagged<V, A...>& t, V& out) {
    using indices = std::index_sequence_for<A...>;
    Kind k;
    if (!r.peek(k))
        return false;
    std::size_t index = 0;
    if (k == Kind::array && t.array_form) {
        if (!r.begin_array())
            return false;
        const Step step = r.next_element();
        if (step == Step::failed)
            return false;
        if (step == Step::end)
            return r.fail(missing_field(t.tag_key));
        std::string_view tag_text;
        if (!read_tag(r, tag_text) || !match_tag(r, t, tag_text, index))
            return false;
        return read_alternative_at(r, t, index, out, true, indices{});
    }
    if (k != Kind::object)
        return r.fail_invalid_type("internally tagged enum " + std::string(t.name));
    const Reader::Mark start = r.mark();
    bool have_tag = false;
    const bool scanned = r.read_members([&](std::string_view key) {
        if (key != t.tag_key)
            return r.skip_value();
        if (have_tag)
            return r.fail_at(r.last_key_span().end, duplicate_field(t.tag_key));
        have_tag = true;
        std::string_view tag_text;
        return read_tag(r, tag_text) && match_tag(r, t, tag_text, index);
    });
    if (!scanned)
        return false;
    if (!have_tag)
        return r.fail_at(r.offset() - 1, missing_field(t.tag_key));
    const Reader::Mark end = r.mark();
    r.rewind(start);
    if (!read_alternative_at(r, t, index, out, false, indices{}))
        return false;
    r.rewind(end);
    return true;
}

template <class T>
bool read_any(Reader& r, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        return read_text(r, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        return read_boolean(r, out);
    } else if constexpr (integer<T>) {
        if constexpr (std::is_signed_v<T>) {
            std::int64_t v = 0;
            if (!read_signed(r, v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                             integer_name<T>()))
                return false;
            out = static_cast<T>(v);
        } else {
            std::uint64_t v = 0;
            if (!read_unsigned(r, v, std::numeric_limits<T>::max(), integer_name<T>()))
                return false;
            out = static_cast<T>(v);
        }
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        double v = 0;
        if (!read_float(r, v))
            return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        return r.read_value(out);
    } else if constexpr (is_optional<T>::value) {
        Kind k;
        if (!r.peek(k))
            return false;
        if (k == Kind::null) {
            out.reset();
            return r.read_null();
        }
        typename T::value_type v{};
        if (!read_any(r, v))
            return false;
        out = std::move(v);
        return true;
    } else if constexpr (is_vector<T>::value) {
        Kind k;
        if (!r.peek(k))
            return false;
        if (k != Kind::array)
            return r.fail_invalid_type("a sequence");
        out.clear();
        if constexpr (sizeof(typename T::value_type) >= 64) {
            // Large elements (records): one look ahead saves the regrowth copies and the
            // spare capacity of doubling.
            if (const auto count = r.count_elements())
                out.reserve(*count);
        }
        return r.read_elements([&] { return read_any(r, out.emplace_back()); });
    } else if constexpr (is_string_map<T>::value) {
        Kind k;
        if (!r.peek(k))
            return false;
        if (k != Kind::object)
            return r.fail_invalid_type("a map");
        out.clear();
        return r.read_members([&](std::string_view key) {
            auto [it, inserted] = out.try_emplace(std::string(key));
            if (!inserted && !r.is_relaxed())
                return r.fail_at(r.last_key_span().end, duplicate_field(key));
            return read_any(r, it->second);
        });
    } else if constexpr (described<T>) {
        constexpr auto schema = schema_of<T>;
        using S = std::remove_cvref_t<decltype(schema)>;
        if constexpr (is_record<S>::value)
            return read_record(r, schema, out);
        else if constexpr (is_enumeration<S>::value)
            return read_enumeration(r, schema, out);
        else
            return read_tagged(r, schema, out);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form: declare json_schema(zuv::json::tag<T>)");
    }
}

// --- writing

template <class T>
void write_any(Writer& w, const T& v);

template <class M>
bool should_emit(Emit emit, const M& v) {
    switch (emit) {
    case Emit::always:
        return true;
    case Emit::never:
        return false;
    case Emit::unless_absent:
        if constexpr (is_optional<M>::value)
            return v.has_value();
        else if constexpr (std::is_same_v<M, nlohmann::json>)
            return !v.is_null();
        else
            return true;
    case Emit::unless_empty:
        if constexpr (requires { v.empty(); })
            return !v.empty();
        else if constexpr (is_optional<M>::value)
            return v.has_value();
        else
            return true;
    }
    return true;
}

template <class T, class... F>
void write_fields([[maybe_unused]] Writer& w, const Record<T, F...>& rec,
                  [[maybe_unused]] const T& v) {
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    const auto& m = v.*(f.member);
                    if (should_emit(f.emit, m)) {
                        w.key(f.key);
                        write_any(w, m);
                    }
                }(),
                ...);
        },
        rec.fields);
}

template <class V, class... A, std::size_t... I>
void write_tagged(Writer& w, const Tagged<V, A...>& t, const V& v, std::index_sequence<I...>) {
    const std::size_t index = v.index();
    (void)((I == index ? (
                             [&] {
                                 using Alt = std::tuple_element_t<I, std::tuple<A...>>;
                                 w.begin_object();
                                 w.key(t.tag_key);
                                 w.string(std::get<I>(t.alternatives).tag);
                                 write_fields(w, schema_of<Alt>, std::get<Alt>(v));
                                 w.end_object();
                             }(),
                             true)
                       : false) ||
           ...);
}

template <class T>
void write_any(Writer& w, const T& v) {
    if constexpr (std::is_same_v<T, std::string>) {
        w.string(v);
    } else if constexpr (std::is_same_v<T, bool>) {
        w.boolean(v);
    } else if constexpr (integer<T>) {
        if constexpr (std::is_signed_v<T>)
            w.number(static_cast<std::int64_t>(v));
        else
            w.number(static_cast<std::uint64_t>(v));
    } else if constexpr (std::is_floating_point_v<T>) {
        w.number(static_cast<double>(v));
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        w.value(v);
    } else if constexpr (is_optional<T>::value) {
        if (v)
            write_any(w, *v);
        else
            w.null();
    } else if constexpr (is_vector<T>::value) {
        w.begin_array();
        for (const auto& e : v)
            write_any(w, e);
        w.end_array();
    } else if constexpr (is_string_map<T>::value) {
        w.begin_object();
        for (const auto& [k, e] : v) {
            w.key(k);
            write_any(w, e);
        }
        w.end_object();
    } else if constexpr (described<T>) {
        constexpr auto schema = schema_of<T>;
        using S = std::remove_cvref_t<decltype(schema)>;
        if constexpr (is_record<S>::value) {
            w.begin_object();
            write_fields(w, schema, v);
            w.end_object();
        } else if constexpr (is_enumeration<S>::value) {
            for (const auto& c : schema.choices) {
                if (c.value == v) {
                    w.string(c.name);
                    return;
                }
            }
            w.null();
        } else {
            write_tagged(
                w, schema, v,
                std::make_index_sequence<std::tuple_size_v<decltype(schema.alternatives)>>{});
        }
    } else {
        static_assert(sizeof(T) == 0, "no JSON form: declare json_schema(zuv::json::tag<T>)");
    }
}

template <class T>
nlohmann::json to_value(const T& v);

template <class T, class... F>
void add_fields(nlohmann::json& out, const Record<T, F...>& rec, [[maybe_unused]] const T& v) {
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    const auto& m = v.*(f.member);
                    if (should_emit(f.emit, m))
                        out[std::string(f.key)] = to_value(m);
                }(),
                ...);
        },
        rec.fields);
}

template <class V, class... A, std::size_t... I>
nlohmann::json tagged_to_value(const Tagged<V, A...>& t, const V& v, std::index_sequence<I...>) {
    nlohmann::json out = nlohmann::json::object();
    const std::size_t index = v.index();
    (void)((I == index ? (
                             [&] {
                                 using Alt = std::tuple_element_t<I, std::tuple<A...>>;
                                 out[std::string(t.tag_key)] =
                                     std::string(std::get<I>(t.alternatives).tag);
                                 add_fields(out, schema_of<Alt>, std::get<Alt>(v));
                             }(),
                             true)
                       : false) ||
           ...);
    return out;
}

template <class T>
nlohmann::json to_value(const T& v) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool> || integer<T> ||
                  std::is_floating_point_v<T>) {
        return nlohmann::json(v);
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        return v;
    } else if constexpr (is_optional<T>::value) {
        return v ? to_value(*v) : nlohmann::json(nullptr);
    } else if constexpr (is_vector<T>::value) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : v)
            out.push_back(to_value(e));
        return out;
    } else if constexpr (is_string_map<T>::value) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [k, e] : v)
            out[k] = to_value(e);
        return out;
    } else if constexpr (described<T>) {
        constexpr auto schema = schema_of<T>;
        using S = std::remove_cvref_t<decltype(schema)>;
        if constexpr (is_record<S>::value) {
            nlohmann::json out = nlohmann::json::object();
            add_fields(out, schema, v);
            return out;
        } else if constexpr (is_enumeration<S>::value) {
            for (const auto& c : schema.choices)
                if (c.value == v)
                    return nlohmann::json(std::string(c.name));
            return nlohmann::json(nullptr);
        } else {
            return tagged_to_value(
                schema, v,
                std::make_index_sequence<std::tuple_size_v<decltype(schema.alternatives)>>{});
        }
    } else {
        static_assert(sizeof(T) == 0, "no JSON form: declare json_schema(zuv::json::tag<T>)");
    }
}

} // namespace detail

template <class T>
bool read_into(Reader& reader, T& value) {
    return detail::read_any(reader, value);
}

template <class T>
std::expected<T, Error> read(std::string_view text, ParseOptions options) {
    Reader reader(text, options);
    T value{};
    if (!detail::read_any(reader, value) || !reader.finish())
        return std::unexpected(reader.error());
    return value;
}

template <class T>
std::expected<T, Error> decode(const nlohmann::json& value) {
    const std::string text = dump(value);
    Reader reader(text, ParseOptions{Mode::strict, 2048});
    T out{};
    if (!detail::read_any(reader, out) || !reader.finish())
        return std::unexpected(Error{reader.error().message});
    return out;
}

template <class T>
void write(Writer& writer, const T& value) {
    detail::write_any(writer, value);
}

template <class T>
void write(const T& value, std::string& out, Style style) {
    Writer writer(out, style);
    detail::write_any(writer, value);
}

template <class T>
std::string dump(const T& value, Style style) {
    std::string out;
    write(value, out, style);
    return out;
}

template <class T>
nlohmann::json to_nlohmann(const T& value) {
    return detail::to_value(value);
}

} // namespace zuv::json
