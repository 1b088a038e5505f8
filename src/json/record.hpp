#pragma once
// Table-driven decoding and writing of the types declared with json_schema (schema.hpp), with
// the serde-style messages that the program's error texts carry.
//
//   std::expected<Catalog, Error> c = zuv::json::read<Catalog>(text, zuv::json::strict(127));
//   std::expected<Query, Error> q = zuv::json::decode<Query>(args["query"]); // no position
//   std::string out = zuv::json::dump(page);                  // compact, declaration order
//   zuv::json::RawValue answer = zuv::json::to_raw_value(page); // the same text, to carry
//   zuv::json::write(store, buffer, zuv::json::Style::pretty);
//   nlohmann::json value = zuv::json::to_nlohmann(item);      // the same members, sorted
//
// A file that only declares a form includes schema.hpp; this header adds the reader, the
// writer and nlohmann/json.hpp.
//
// Array form (records with .allow_array(); tagged enums always): the elements are the fields in
// declaration order; a shorter array leaves the rest at their defaults, except that a missing
// required field (any field, with .allow_full_array()) fails with "invalid length N, expected
// struct X with K elements"; a longer one
// fails with "invalid length N, expected fewer elements in array". A tagged enum's array holds
// the tag first, then the variant's fields ("invalid length N, expected K elements in
// sequence" when too long). Non-objects: "invalid type: {found}, expected struct X" /
// "internally tagged enum X"; an enumeration's non-strings: "invalid type: {found}, expected
// string or map" (serde_json's text; change with .expecting("...")); unknown names:
// "unknown variant `v`, expected `a` or `b`" / "one of `a`, `b`, `c`"; a tag that is not a
// string: "invalid type: ..., expected variant identifier"; no tag: "missing field `kind`".
// Externally tagged enums: see ExternallyTagged in schema.hpp.
//
// Records declared .written_as_array() are written as the array of their fields in written
// order (every field, the emit rules do not apply to positions).
//
// Lists of large elements (records) are reserved for ahead, never for more elements than the
// text can hold (see read_list).

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <expected>
#include <filesystem>
#include <limits>
#include <map>
#include <new>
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
#include "json/flat_map.hpp"
#include "json/messages.hpp"
#include "json/raw_value.hpp"
#include "json/reader.hpp"
#include "json/schema.hpp"
#include "json/writer.hpp"

namespace zuv::json {

// ---------------------------------------------------------------------------------------------
// Entry points (definitions below)

// Reads one value of type T at the reader's place (the reader keeps the error on failure).
template <class T>
bool read_into(Reader& reader, T& value);

// The whole text as one T: only white space (and comments, relaxed) may follow it.
template <class T>
[[nodiscard]] std::expected<T, Error> read(std::string_view text, ParseOptions options = {});

// An in-memory value (e.g. a command argument) as a T, by the same rules; the error has no
// position (serde_json's from_value). Object members come in the value's sorted key order.
template <class T>
[[nodiscard]] std::expected<T, Error> decode(const nlohmann::json& value);

// Writing: members in declaration (or the declared written) order, the field's emit rule
// applied.
template <class T>
void write(Writer& writer, const T& value);
template <class T>
void write(const T& value, std::string& out, Style style = Style::compact);
template <class T>
std::string dump(const T& value, Style style = Style::compact);
// The compact text as a RawValue: the form in which answers and event payloads travel.
template <class T>
RawValue to_raw_value(const T& value);
// The same members as a generic value (whose objects keep members sorted by key).
template <class T>
nlohmann::json to_nlohmann(const T& value);

// ---------------------------------------------------------------------------------------------
// Implementation

namespace detail {

inline bool read_text(Reader& r, std::string& out) {
    return r.read_string(out);
}
bool read_boolean(Reader& r, bool& out);
bool read_unsigned(Reader& r, std::uint64_t& out, std::uint64_t max, std::string_view name);
bool read_signed(Reader& r, std::int64_t& out, std::int64_t min, std::int64_t max,
                 std::string_view name);
bool read_float(Reader& r, double& out);
bool read_tag(Reader& r, std::string_view& tag); // a string, else "... expected variant identifier"
bool skip_rest_of_array(Reader& r, std::uint64_t& count);
std::string elements_text(std::size_t n); // "1 element" / "N elements"

template <class T>
struct is_vector : std::false_type {};
template <class T, class A>
struct is_vector<std::vector<T, A>> : std::true_type {};
template <class T>
struct is_string_map : std::false_type {};
template <class V, class C, class A>
struct is_string_map<std::map<std::string, V, C, A>> : std::true_type {};
template <class V>
struct is_string_map<FlatMap<V>> : std::true_type {};

// std::optional and the types that behave like it (a box holding its value on the heap).
template <class T>
concept nullable =
    !std::is_same_v<T, nlohmann::json> && requires(T & t, const T& c, typename T::value_type v) {
    { c.has_value() } -> std::convertible_to<bool>;
    t.reset();
    t.emplace(std::move(v));
    { *c } -> std::convertible_to<const typename T::value_type&>;
};

template <class T>
concept described = requires {
    json_schema(tag<T>{});
};

// A type that reads and writes its own JSON text: functions found by argument-dependent lookup,
// `bool json_read(Reader&, T&)` (false with the reader's error) and
// `void json_write(Writer&, const T&)` (one value).
template <class T>
concept self_coded = requires(Reader& r, T& t, Writer& w, const T& c) {
    { json_read(r, t) } -> std::same_as<bool>;
    json_write(w, c);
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
struct is_externally_tagged : std::false_type {};
template <class V, class... A>
struct is_externally_tagged<ExternallyTagged<V, A...>> : std::true_type {};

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

// The value of an optional member that is not null. It is read aside, so that a value that
// fails half way leaves the member as it was.
template <nullable T>
bool read_present(Reader& r, T& out) {
    typename T::value_type v{};
    if (!read_any(r, v))
        return false;
    out.emplace(std::move(v));
    return true;
}

// --- lists

// Room for `count` elements, if the heap has it: the reservation only saves regrowth, so one
// that cannot be had is left to the list's own growth.
template <class V>
void reserve_at_most(V& out, std::size_t count) {
    if (count > out.max_size())
        return;
    try {
        out.reserve(count);
    } catch (const std::bad_alloc&) {
        // The elements are still read, the list growing as they come.
    }
}

// A list of texts. Most are short (an item's tags) and hold no escape: the first few are kept
// as views into the text and the list is made once at its length, each text made in its place;
// a longer one, or one with a text that needed unescaping (whose view the next read reuses),
// goes on growing as usual from where the views end.
template <class V>
bool read_text_list(Reader& r, V& out) {
    constexpr std::size_t on_stack = 8;
    std::array<std::string_view, on_stack> first;
    std::size_t viewed = 0; // texts held in `first`, not yet in `out`
    bool growing = false;   // `out` holds the texts read so far; the rest are appended
    const std::string_view text = r.text();
    const auto move_first = [&](std::size_t room) {
        reserve_at_most(out, room);
        for (std::size_t i = 0; i < viewed; ++i)
            out.emplace_back(first[i]);
        viewed = 0;
    };
    const bool ok = r.read_elements([&] {
        if (growing)
            return read_text(r, out.emplace_back());
        std::string_view view;
        if (!r.read_string_view(view))
            return false;
        const bool in_text =
            view.data() >= text.data() && view.data() + view.size() <= text.data() + text.size();
        if (in_text && viewed < on_stack) {
            first[viewed++] = view;
            return true;
        }
        move_first(2 * on_stack);
        growing = true;
        out.emplace_back(view);
        return true;
    });
    if (!growing)
        move_first(viewed);
    return ok;
}

// A list. Large elements (records) are reserved for ahead: one per `text_per_element` bytes of
// the remaining text when the declaration says so, else as many as the array's text holds by
// a look ahead (Reader::count_elements, which counts only elements with text, so that the
// text bounds it). Either saves the regrowth copies and the spare capacity of doubling. Texts
// are read by read_text_list.
template <class V>
bool read_list(Reader& r, V& out, std::size_t text_per_element = 0) {
    Kind k;
    if (!r.peek(k))
        return false;
    if (k != Kind::array)
        return r.fail_invalid_type("a sequence");
    out.clear();
    if constexpr (std::is_same_v<typename V::value_type, std::string>) {
        if (text_per_element == 0)
            return read_text_list(r, out);
    }
    if (text_per_element != 0) {
        reserve_at_most(out, (r.text().size() - r.offset()) / text_per_element);
    } else if constexpr (sizeof(typename V::value_type) >= 64) {
        if (const auto count = r.count_elements())
            reserve_at_most(out, *count);
    }
    return r.read_elements([&] { return read_any(r, out.emplace_back()); });
}

// --- maps

// A map from the object's keys; a repeated key is refused in strict mode unless
// `later_key_wins`, when its later value replaces the earlier one.
template <class M>
bool read_map(Reader& r, M& out, bool later_key_wins) {
    Kind k;
    if (!r.peek(k))
        return false;
    if (k != Kind::object)
        return r.fail_invalid_type("a map");
    out.clear();
    const bool read = r.read_members([&](std::string_view key) {
        auto [it, inserted] = out.try_emplace(std::string(key));
        if (!inserted && !later_key_wins && !r.is_relaxed())
            return r.fail_at(r.last_key_span().end, duplicate_field(key));
        return read_any(r, it->second);
    });
    if constexpr (requires { out.shrink_to_fit(); }) {
        if (read)
            out.shrink_to_fit();
    }
    return read;
}

// --- records

// A key the writer can copy as it is: no byte of it is escaped.
constexpr bool needs_no_escape(std::string_view key) {
    for (const char c : key) {
        if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

template <class T, std::size_t I>
bool read_field(Reader& r, T& out) {
    constexpr auto& f = std::get<I>(schema_of<T>.fields);
    using M = typename std::remove_cvref_t<decltype(f)>::member_type;
    M& dest = f.of(out);
    if constexpr (f.later_key_wins) {
        static_assert(is_string_map<M>::value, "keep_later_keys is for maps");
        return read_map(r, dest, true);
    } else if constexpr (f.reader != nullptr) {
        nlohmann::json v;
        if (!r.read_value(v, RepeatedKeys::keep_last))
            return false;
        dest = f.reader(v);
        return true;
    } else if constexpr (f.text_per_element != 0) {
        static_assert(is_vector<M>::value, "reserve_from_text is for lists");
        if constexpr (f.presence == Presence::optional) {
            Kind k;
            if (!r.peek(k))
                return false;
            if (k == Kind::null)
                return r.read_null();
        }
        return read_list(r, dest, f.text_per_element);
    } else if constexpr (f.presence == Presence::optional) {
        Kind k;
        if (!r.peek(k))
            return false;
        if (k == Kind::null)
            return r.read_null();
        if constexpr (nullable<M>)
            return read_present(r, dest); // seen not to be null: no second look
        else
            return read_any(r, dest);
    } else {
        return read_any(r, dest);
    }
}

template <class T, std::size_t... I>
bool read_field_at(Reader& r, std::size_t index, T& out, std::index_sequence<I...>) {
    bool ok = false;
    (void)((I == index ? (ok = read_field<T, I>(r, out), true) : false) || ...);
    return ok;
}

template <class T, std::size_t... I>
constexpr std::uint64_t required_fields(std::index_sequence<I...>) {
    constexpr auto& rec = schema_of<T>;
    return ((std::get<I>(rec.fields).presence == Presence::required ? std::uint64_t{1} << I : 0) |
            ... | std::uint64_t{0});
}

// The first required field of declaration order not in `seen` (called when one is missing).
template <class T>
bool fail_missing(Reader& r, std::uint64_t missing) {
    const auto keys = schema_of<T>.keys();
    std::size_t i = 0;
    while ((missing & (std::uint64_t{1} << i)) == 0)
        ++i;
    return r.fail_at(r.offset() - 1, missing_field(keys[i]));
}

// After a short array of `given` elements: fails for the first required field not given.
template <class T>
bool check_required_elements(Reader& r, std::size_t given) {
    constexpr auto& rec = schema_of<T>;
    constexpr std::uint64_t required = required_fields<T>(std::make_index_sequence<rec.size()>{});
    if (rec.array_full ? given == rec.size() : (required >> given) == 0)
        return true;
    return r.fail(invalid_length(given, rec.expecting() + " with " + elements_text(rec.size())));
}

// A key against a field's name, whose length is known where it is compiled: the bytes are
// compared in place rather than by a call.
[[gnu::always_inline]] inline bool same_key(std::string_view name, std::string_view key) {
    return name.size() == key.size() && std::memcmp(name.data(), key.data(), name.size()) == 0;
}

// A member whose key names field I: read once, a second time "duplicate field".
template <class T, std::size_t I>
bool read_named_field(Reader& r, std::string_view key, T& out, std::uint64_t& seen) {
    constexpr std::uint64_t bit = std::uint64_t{1} << I;
    if ((seen & bit) != 0)
        return r.fail_at(r.last_key_span().end, duplicate_field(key));
    seen |= bit;
    return read_field<T, I>(r, out);
}

// One member of an object: the field it names is read, any other key is skipped or, for a
// record that denies them, refused. Members mostly come in declaration order, the order they
// are written in: the field after the one read last (`next`) is tried first, so that the key is
// compared with one name and not with every earlier one.
template <class T, std::size_t... I>
bool read_member(Reader& r, std::string_view key, std::string_view tag_key, T& out,
                 std::uint64_t& seen, std::size_t& next, std::index_sequence<I...>) {
    constexpr auto& rec = schema_of<T>;
    bool matched = false;
    bool ok = false;
    [[maybe_unused]] const auto read_if_named =
        [&]<std::size_t J>(std::integral_constant<std::size_t, J>) {
            if (!same_key(std::get<J>(rec.fields).key, key))
                return false;
            matched = true;
            next = J + 1;
            ok = read_named_field<T, J>(r, key, out, seen);
            return true;
        };
    (void)((I == next ? (read_if_named(std::integral_constant<std::size_t, I>{}), true) : false) ||
           ...);
    if (!matched)
        (void)(read_if_named(std::integral_constant<std::size_t, I>{}) || ...);
    if (matched)
        return ok;
    if (rec.deny_unknown && key != tag_key) {
        constexpr auto names = rec.keys();
        return r.fail(unknown_field(key, names));
    }
    return r.skip_value();
}

// Field I's key as a compact member writes it: in double quotes, the colon right after.
template <class T, std::size_t I>
struct CompactKey {
    static constexpr std::string_view key = std::get<I>(schema_of<T>.fields).key;
    static constexpr std::array<char, key.size() + 3> bytes = [] {
        std::array<char, key.size() + 3> out{};
        out[0] = '"';
        std::copy(key.begin(), key.end(), out.begin() + 1);
        out[key.size() + 1] = '"';
        out[key.size() + 2] = ':';
        return out;
    }();
    // A key with a byte that strings escape is never written as it is.
    static constexpr bool comparable = needs_no_escape(key);
};

enum class Expected : std::uint8_t { absent, read, failed };

// The member the record expects next (field `next`, the one after the field read last, as
// written records hold them), when the text holds it in its compact form: its key is told by
// comparing the bytes in place, without a scan. `read` when it was there and its value read,
// `failed` when that value failed, `absent` when anything else follows (nothing consumed).
template <class T, std::size_t... I>
Expected read_expected_member(Reader& r, T& out, std::uint64_t& seen, std::size_t& next,
                              std::index_sequence<I...>) {
    Expected outcome = Expected::absent;
    [[maybe_unused]] const auto try_field =
        [&]<std::size_t J>(std::integral_constant<std::size_t, J>) {
            using Key = CompactKey<T, J>;
            if constexpr (Key::comparable) {
                if (!r.next_member_named(Key::bytes))
                    return;
                next = J + 1;
                outcome = read_named_field<T, J>(r, Key::key, out, seen) ? Expected::read
                                                                         : Expected::failed;
            }
        };
    (void)((I == next ? (try_field(std::integral_constant<std::size_t, I>{}), true) : false) ||
           ...);
    return outcome;
}

template <class T>
bool read_record_object(Reader& r, T& out, std::string_view tag_key) {
    constexpr auto& rec = schema_of<T>;
    using indices = std::make_index_sequence<rec.size()>;
    constexpr std::uint64_t required = required_fields<T>(indices{});
    std::uint64_t seen = 0;
    std::size_t next = 0;
    if (!r.begin_object())
        return false;
    std::string_view key;
    for (;;) {
        const Expected expected = read_expected_member(r, out, seen, next, indices{});
        if (expected == Expected::failed)
            return false;
        if (expected == Expected::read)
            continue;
        const Step step = r.next_member(key);
        if (step == Step::failed)
            return false;
        if (step == Step::end)
            break;
        if (!read_member(r, key, tag_key, out, seen, next, indices{}))
            return false;
    }
    if ((seen & required) != required)
        return fail_missing<T>(r, required & ~seen);
    return true;
}

// Reads the fields from array elements; the "[" (and, for a tagged enum, the tag) is consumed.
template <class T>
bool read_record_elements(Reader& r, T& out, bool in_tagged_sequence) {
    constexpr std::size_t n = schema_of<T>.size();
    using indices = std::make_index_sequence<n>;
    for (std::size_t i = 0; i < n; ++i) {
        const Step step = r.next_element();
        if (step == Step::failed)
            return false;
        if (step == Step::end)
            return check_required_elements<T>(r, i);
        if (!read_field_at(r, i, out, indices{}))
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

template <class T>
bool read_record(Reader& r, T& out, std::string_view tag_key = {}) {
    constexpr auto& rec = schema_of<T>;
    Kind k;
    if (!r.peek(k))
        return false;
    if (k == Kind::object)
        return read_record_object(r, out, tag_key);
    if (k == Kind::array && rec.array_form) {
        if (!r.begin_array())
            return false;
        return read_record_elements(r, out, false);
    }
    return r.fail_invalid_type(rec.expecting());
}

// --- enumerations and tagged enums

template <class E>
bool read_enumeration(Reader& r, E& out) {
    constexpr auto& en = schema_of<E>;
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
    constexpr auto names = en.names();
    return r.fail(unknown_variant(name, names));
}

template <class V, class A>
bool read_alternative(Reader& r, V& out, std::string_view tag_key, bool sequence) {
    A alt{};
    const bool ok =
        sequence ? read_record_elements(r, alt, true) : read_record_object(r, alt, tag_key);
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

template <class Enum>
bool match_tag(Reader& r, const Enum& t, std::string_view tag, std::size_t& index) {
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

template <class V, class... A, std::size_t... I>
bool read_external_alternative_at(Reader& r, std::size_t index, V& out, std::index_sequence<I...>) {
    bool ok = false;
    (void)((I == index ? (
                             [&] {
                                 using Alt = std::tuple_element_t<I, std::tuple<A...>>;
                                 Alt alt{};
                                 ok = read_record(r, alt);
                                 if (ok)
                                     out.template emplace<Alt>(std::move(alt));
                             }(),
                             true)
                       : false) ||
           ...);
    return ok;
}

template <class V, class... A>
bool read_externally_tagged(Reader& r, const ExternallyTagged<V, A...>& t, V& out) {
    Kind k;
    if (!r.peek(k))
        return false;
    std::size_t index = 0;
    if (k == Kind::string) {
        std::string_view name;
        if (!r.read_string_view(name) || !match_tag(r, t, name, index))
            return false;
        return r.fail(invalid_type("unit variant", "struct variant"));
    }
    if (k != Kind::object)
        return r.fail_invalid_type("enum " + std::string(t.name));
    if (!r.begin_object())
        return false;
    std::string_view key;
    Step step = r.next_member(key);
    if (step == Step::failed)
        return false;
    if (step == Step::end)
        return r.fail(invalid_value("map", "map with a single key"));
    if (!match_tag(r, t, key, index) ||
        !read_external_alternative_at<V, A...>(r, index, out, std::index_sequence_for<A...>{}))
        return false;
    step = r.next_member(key);
    if (step == Step::failed)
        return false;
    if (step == Step::item)
        return r.fail(invalid_value("map", "map with a single key"));
    return true;
}

// --- any value

template <class T>
bool read_any(Reader& r, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        return read_text(r, out);
    } else if constexpr (std::is_same_v<T, std::filesystem::path>) {
        std::string text;
        if (!read_text(r, text))
            return false;
        out = std::move(text);
        return true;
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
    } else if constexpr (self_coded<T>) {
        return json_read(r, out);
    } else if constexpr (nullable<T>) {
        Kind k;
        if (!r.peek(k))
            return false;
        if (k == Kind::null) {
            out.reset();
            return r.read_null();
        }
        return read_present(r, out);
    } else if constexpr (is_vector<T>::value) {
        return read_list(r, out);
    } else if constexpr (is_string_map<T>::value) {
        return read_map(r, out, false);
    } else if constexpr (described<T>) {
        using S = std::remove_cvref_t<decltype(schema_of<T>)>;
        if constexpr (is_record<S>::value)
            return read_record(r, out);
        else if constexpr (is_enumeration<S>::value)
            return read_enumeration(r, out);
        else if constexpr (is_externally_tagged<S>::value)
            return read_externally_tagged(r, schema_of<T>, out);
        else
            return read_tagged(r, schema_of<T>, out);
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
        if constexpr (nullable<M>)
            return v.has_value();
        else if constexpr (std::is_same_v<M, nlohmann::json>)
            return !v.is_null();
        else
            return true;
    case Emit::unless_empty:
        if constexpr (requires { v.empty(); })
            return !v.empty();
        else if constexpr (nullable<M>)
            return v.has_value();
        else
            return true;
    case Emit::unless_false:
        if constexpr (std::is_same_v<M, bool>)
            return v;
        else
            return true;
    }
    return true;
}

// The record's fields of `v` as array elements, in its written order.
template <class T>
void write_field_values(Writer& w, const T& v) {
    [&]<std::size_t... J>(std::index_sequence<J...>) {
        (write_any(w, std::get<schema_of<T>.write_order[J]>(schema_of<T>.fields).of(v)), ...);
    }
    (std::make_index_sequence<schema_of<T>.size()>{});
}

// The record's members of `v`, in its written order.
template <class T>
void write_fields(Writer& w, const T& v) {
    [&]<std::size_t... J>(std::index_sequence<J...>) {
        (
            [&] {
                constexpr auto& f = std::get<schema_of<T>.write_order[J]>(schema_of<T>.fields);
                const auto& m = f.of(v);
                if (should_emit(f.emit, m)) {
                    if constexpr (needs_no_escape(f.key))
                        w.plain_key(f.key);
                    else
                        w.key(f.key);
                    write_any(w, m);
                }
            }(),
            ...);
    }
    (std::make_index_sequence<schema_of<T>.size()>{});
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
                                 write_fields(w, std::get<Alt>(v));
                                 w.end_object();
                             }(),
                             true)
                       : false) ||
           ...);
}

template <class V, class... A, std::size_t... I>
void write_externally_tagged(Writer& w, const ExternallyTagged<V, A...>& t, const V& v,
                             std::index_sequence<I...>) {
    const std::size_t index = v.index();
    (void)((I == index ? (
                             [&] {
                                 using Alt = std::tuple_element_t<I, std::tuple<A...>>;
                                 w.begin_object();
                                 w.key(std::get<I>(t.alternatives).tag);
                                 write_any(w, std::get<Alt>(v));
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
    } else if constexpr (std::is_same_v<T, std::filesystem::path>) {
        w.string(v.native()); // its bytes: a caller whose paths may not be UTF-8 checks them
    } else if constexpr (std::is_same_v<T, RawValue>) {
        w.raw(v.text);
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
    } else if constexpr (self_coded<T>) {
        json_write(w, v);
    } else if constexpr (nullable<T>) {
        if (v.has_value())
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
        constexpr auto& schema = schema_of<T>;
        using S = std::remove_cvref_t<decltype(schema)>;
        if constexpr (is_record<S>::value) {
            if (schema.array_written) {
                w.begin_array();
                write_field_values(w, v);
                w.end_array();
            } else {
                w.begin_object();
                write_fields(w, v);
                w.end_object();
            }
        } else if constexpr (is_enumeration<S>::value) {
            for (const auto& c : schema.choices) {
                if (c.value == v) {
                    w.string(c.name);
                    return;
                }
            }
            w.null();
        } else if constexpr (is_externally_tagged<S>::value) {
            write_externally_tagged(
                w, schema, v,
                std::make_index_sequence<std::tuple_size_v<decltype(schema.alternatives)>>{});
        } else {
            write_tagged(
                w, schema, v,
                std::make_index_sequence<std::tuple_size_v<decltype(schema.alternatives)>>{});
        }
    } else {
        static_assert(sizeof(T) == 0, "no JSON form: declare json_schema(zuv::json::tag<T>)");
    }
}

// --- generic values

template <class T>
nlohmann::json to_value(const T& v);

template <class T>
nlohmann::json field_values(const T& v) {
    nlohmann::json out = nlohmann::json::array();
    const auto& fields = schema_of<T>.fields;
    [&]<std::size_t... J>(std::index_sequence<J...>) {
        (out.push_back(to_value(std::get<schema_of<T>.write_order[J]>(fields).of(v))), ...);
    }
    (std::make_index_sequence<schema_of<T>.size()>{});
    return out;
}

template <class T>
void add_fields(nlohmann::json& out, const T& v) {
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    const auto& m = f.of(v);
                    if (should_emit(f.emit, m))
                        out[std::string(f.key)] = to_value(m);
                }(),
                ...);
        },
        schema_of<T>.fields);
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
                                 add_fields(out, std::get<Alt>(v));
                             }(),
                             true)
                       : false) ||
           ...);
    return out;
}

template <class V, class... A, std::size_t... I>
nlohmann::json externally_tagged_to_value(const ExternallyTagged<V, A...>& t, const V& v,
                                          std::index_sequence<I...>) {
    nlohmann::json out = nlohmann::json::object();
    const std::size_t index = v.index();
    (void)((I == index ? (
                             [&] {
                                 using Alt = std::tuple_element_t<I, std::tuple<A...>>;
                                 out[std::string(std::get<I>(t.alternatives).tag)] =
                                     to_value(std::get<Alt>(v));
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
    } else if constexpr (std::is_same_v<T, std::filesystem::path>) {
        return nlohmann::json(v.native());
    } else if constexpr (std::is_same_v<T, RawValue>) {
        return nlohmann::json::parse(v.text);
    } else if constexpr (self_coded<T>) {
        std::string text;
        Writer w(text);
        json_write(w, v);
        return nlohmann::json::parse(text);
    } else if constexpr (nullable<T>) {
        return v.has_value() ? to_value(*v) : nlohmann::json(nullptr);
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
        constexpr auto& schema = schema_of<T>;
        using S = std::remove_cvref_t<decltype(schema)>;
        if constexpr (is_record<S>::value) {
            if (schema.array_written)
                return field_values(v);
            nlohmann::json out = nlohmann::json::object();
            add_fields(out, v);
            return out;
        } else if constexpr (is_enumeration<S>::value) {
            for (const auto& c : schema.choices)
                if (c.value == v)
                    return nlohmann::json(std::string(c.name));
            return nlohmann::json(nullptr);
        } else if constexpr (is_externally_tagged<S>::value) {
            return externally_tagged_to_value(
                schema, v,
                std::make_index_sequence<std::tuple_size_v<decltype(schema.alternatives)>>{});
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
[[nodiscard]] std::expected<T, Error> read(std::string_view text, ParseOptions options) {
    Reader reader(text, options);
    T value{};
    if (!detail::read_any(reader, value) || !reader.finish())
        return std::unexpected(reader.error());
    return value;
}

template <class T>
[[nodiscard]] std::expected<T, Error> decode(const nlohmann::json& value) {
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
RawValue to_raw_value(const T& value) {
    return RawValue{dump(value)};
}

template <class T>
nlohmann::json to_nlohmann(const T& value) {
    return detail::to_value(value);
}

} // namespace zuv::json
