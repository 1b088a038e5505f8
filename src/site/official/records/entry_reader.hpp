#pragma once
// An entry of an official page's list, read in the pass that reads the page, straight from the
// reply's tokens into its record by the record's own table (its json_schema), with one
// difference: an object may repeat a key, the later value winning, as when the entry is
// decoded from a generic value made of its text. An entry that does not read as its record (a
// field of the wrong type, a nested record that does not read, an array of more fields than
// the record has, a value that is no record) is not refused: it is consumed whole, the text
// still checked to be well-formed and within the page's nesting limit, and marked as not
// fitting, for the page to leave it out.
//
// The records it reads hold texts, optional texts, optional nested records (object or, where
// the record allows it, array form) and fields read by the official lenient readers; their
// fields are defaulted, and they take unknown keys.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "json/lenient.hpp"
#include "json/reader.hpp"
#include "json/schema.hpp"
#include "site/official/records/lenient_tokens.hpp"

namespace zuv::site::official {

// Reads the value at the reader's place as T. False only where the text is not well-formed (the
// reader keeps the error); `fits` turns false where the value does not read as T.
template <class T>
bool read_entry(json::Reader& reader, T& out, bool& fits);

namespace entry_reading {

template <class T>
inline constexpr auto schema_of = json_schema(json::tag<T>{});

template <class T>
struct is_optional : std::false_type {};
template <class V>
struct is_optional<std::optional<V>> : std::true_type {};

// Whether a field's reader is `lenient` (readers of different types are different readers).
template <class P, class Q>
constexpr bool same_reader(P field_reader, Q lenient) {
    if constexpr (std::is_same_v<P, Q>) {
        return field_reader == lenient;
    } else {
        return false;
    }
}

template <class>
inline constexpr bool no_token_form = false;

// A field read by a lenient reader, from its token form.
template <auto Lenient, class M>
bool read_lenient_field(json::Reader& reader, M& out) {
    if constexpr (same_reader(Lenient, &json::read_lenient_text)) {
        return read_lenient_text_token(reader, out);
    } else if constexpr (same_reader(Lenient, &json::read_lenient_flag)) {
        return read_lenient_flag_token(reader, out);
    } else if constexpr (same_reader(Lenient, &json::read_lenient_integer)) {
        return read_lenient_integer_token(reader, out);
    } else if constexpr (same_reader(Lenient, &json::read_lenient_integer_or_zero)) {
        return read_lenient_integer_or_zero_token(reader, out);
    } else if constexpr (same_reader(Lenient, &json::read_lenient_text_list)) {
        return read_lenient_text_list_token(reader, out);
    } else {
        static_assert(no_token_form<M>, "a lenient reader without a token form");
    }
}

// A value that does not read as the member: consumed, the entry marked.
inline bool skip_unfit(json::Reader& reader, bool& fits) {
    fits = false;
    return reader.skip_value();
}

template <class M>
bool read_member_value(json::Reader& reader, M& out, bool& fits) {
    json::Kind kind{};
    if (!reader.peek(kind)) {
        return false;
    }
    if constexpr (std::is_same_v<M, std::string>) {
        if (kind != json::Kind::string) {
            return skip_unfit(reader, fits);
        }
        return reader.read_string(out);
    } else if constexpr (is_optional<M>::value) {
        if (kind == json::Kind::null) {
            out.reset();
            return reader.read_null();
        }
        // Read aside: a later value replaces an earlier one whole.
        typename M::value_type value{};
        bool value_fits = true;
        if (!read_member_value(reader, value, value_fits)) {
            return false;
        }
        if (value_fits) {
            out.emplace(std::move(value));
        } else {
            fits = false;
        }
        return true;
    } else {
        return read_entry(reader, out, fits);
    }
}

template <class T, std::size_t I>
bool read_field(json::Reader& reader, T& out, bool& fits) {
    constexpr auto& field = std::get<I>(schema_of<T>.fields);
    static_assert(field.presence == json::Presence::defaulted,
                  "an entry's fields are defaulted: a later key replaces an earlier one");
    auto& member = field.of(out);
    if constexpr (field.reader != nullptr) {
        return read_lenient_field<field.reader>(reader, member);
    } else {
        return read_member_value(reader, member, fits);
    }
}

template <class T, std::size_t... I>
bool read_field_at(json::Reader& reader, std::size_t index, T& out, bool& fits,
                   std::index_sequence<I...>) {
    bool ok = false;
    (void)((I == index ? (ok = read_field<T, I>(reader, out, fits), true) : false) || ...);
    return ok;
}

// A key's length, first and last byte in one number: compared before the key itself, it tells
// most keys apart without comparing their text.
constexpr std::uint32_t key_sketch(std::string_view key) {
    if (key.empty()) {
        return 0;
    }
    return static_cast<std::uint32_t>(key.size()) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(key.front())) << 8 |
           static_cast<unsigned char>(key.back());
}

template <class T>
inline constexpr auto record_keys = schema_of<T>.keys();

template <class T>
inline constexpr auto key_sketches = [] {
    std::array<std::uint32_t, record_keys<T>.size()> sketches{};
    for (std::size_t i = 0; i < sketches.size(); ++i) {
        sketches[i] = key_sketch(record_keys<T>[i]);
    }
    return sketches;
}();

// The field the key names, trying `next` (the one after the field read last) first, as keys
// mostly come in the record's order; the record's field count where it names none.
template <class T>
std::size_t field_named(std::string_view key, std::size_t next) {
    constexpr auto& keys = record_keys<T>;
    constexpr auto& sketches = key_sketches<T>;
    const std::uint32_t sketch = key_sketch(key);
    if (next < keys.size() && sketches[next] == sketch && keys[next] == key) {
        return next;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (sketches[i] == sketch && keys[i] == key) {
            return i;
        }
    }
    return keys.size();
}

// An object: each field as its key comes, a repeated key read again. A field whose last value
// does not read makes the entry unfit.
template <class T>
bool read_object(json::Reader& reader, T& out, bool& fits) {
    constexpr std::size_t count = schema_of<T>.size();
    static_assert(count <= 64, "one bit per field");
    using indices = std::make_index_sequence<count>;
    std::uint64_t unfit = 0;
    std::size_t next = 0;
    const bool read = reader.read_members([&](std::string_view key) {
        const std::size_t index = field_named<T>(key, next);
        if (index == count) {
            return reader.skip_value();
        }
        next = index + 1;
        bool field_fits = true;
        if (!read_field_at(reader, index, out, field_fits, indices{})) {
            return false;
        }
        const std::uint64_t bit = std::uint64_t{1} << index;
        unfit = field_fits ? unfit & ~bit : unfit | bit;
        return true;
    });
    if (unfit != 0) {
        fits = false;
    }
    return read;
}

// The array form: the fields in order, fewer leaving the rest at their defaults; more than the
// record has make it unfit.
template <class T>
bool read_array(json::Reader& reader, T& out, bool& fits) {
    constexpr std::size_t count = schema_of<T>.size();
    using indices = std::make_index_sequence<count>;
    if (!reader.begin_array()) {
        return false;
    }
    for (std::size_t index = 0;; ++index) {
        const json::Step step = reader.next_element();
        if (step != json::Step::item) {
            return step == json::Step::end;
        }
        if (index >= count) {
            if (!skip_unfit(reader, fits)) {
                return false;
            }
        } else if (!read_field_at(reader, index, out, fits, indices{})) {
            return false;
        }
    }
}

} // namespace entry_reading

template <class T>
bool read_entry(json::Reader& reader, T& out, bool& fits) {
    constexpr auto& record = entry_reading::schema_of<T>;
    static_assert(!record.deny_unknown, "an entry takes unknown keys");
    static_assert(!record.array_full, "an entry's array form may be short");
    json::Kind kind{};
    if (!reader.peek(kind)) {
        return false;
    }
    if (kind == json::Kind::object) {
        return entry_reading::read_object(reader, out, fits);
    }
    if (kind == json::Kind::array && record.array_form) {
        return entry_reading::read_array(reader, out, fits);
    }
    return entry_reading::skip_unfit(reader, fits);
}

} // namespace zuv::site::official
