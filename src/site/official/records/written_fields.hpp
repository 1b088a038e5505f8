#pragma once
// A record of an official page's list read straight from the reply's tokens into the texts its
// fields are answered with, by the record's own table (its json_schema): each field's value as
// the JSON writer writes the member it reads into, without the member itself. A string that
// holds no escape is answered as it stands in the reply, so its text is never copied before
// the answer is written; numbers, flags, texts with escapes, lists and nested records are
// written into a scratch text that the record's reading shares.
//
// The reading is the record reader's, with one difference: an object may repeat a key, the
// later value winning, as when the record is decoded from a generic value made of its text. A
// record that does not read as its table says (a field of the wrong type, a nested record that
// does not read, an array of more fields than the record has, a value that is no record) is
// not refused: it is consumed whole, the text still checked to be well-formed and within the
// page's nesting limit, and marked as not fitting, for the page to leave it out.
//
// The records it reads hold texts, optional texts, optional nested records (object or, where
// the record allows it, array form) and fields read by the official lenient readers; their
// fields are defaulted, always written, under keys that need no escape, and they take unknown
// keys.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "json/lenient.hpp"
#include "json/reader.hpp"
#include "json/record.hpp"
#include "json/schema.hpp"

namespace zuv::site::official {

// A field's answered text: in the reply or a constant where `data` is set, else in the scratch
// text at `at` (which may move while the record is read).
struct WrittenText {
    const char* data = nullptr;
    std::size_t at = 0;
    std::size_t size = 0;

    std::string_view in(const std::string& scratch) const {
        return {data != nullptr ? data : scratch.data() + at, size};
    }
};

inline constexpr std::string_view written_null = "null";

// The reader of a record's fields and the scratch text they share.
struct FieldReading {
    json::Reader& reader;
    std::string& scratch;
};

// The answered texts of one record's fields, by field index; a field not given is answered
// with the text of its member's initial value.
template <class T>
struct WrittenFields {
    static constexpr std::size_t count = json_schema(json::tag<T>{}).size();
    static_assert(count <= 64, "one bit per field");

    std::array<WrittenText, count> texts;
    std::uint64_t given = 0;
};

// Reads the value at the reader's place as T's fields. False only where the text is not
// well-formed (the reader keeps the error); `fits` turns false where the value does not read
// as T.
template <class T>
bool read_written(FieldReading& reading, WrittenFields<T>& out, bool& fits);

// The text of a field as answered: its given text or its member's initial value.
template <class T>
std::string_view answered_text(const WrittenFields<T>& fields, std::size_t index,
                               const std::string& scratch);

// T's answered object, {"key":text,...} in its written order, appended to the scratch text.
template <class T>
WrittenText append_written_record(const WrittenFields<T>& fields, std::string& scratch);

// The pieces of the field readers that do not depend on the record (written_fields.cpp).
namespace written {

// The string at the reader's place (peek found one) as answered: the token as it stands where
// it holds no escape, else its text escaped again into the scratch.
bool read_string_text(FieldReading& reading, WrittenText& out);
// The official lenient readers (json/lenient.hpp), each answered as its member is written.
bool read_lenient_text(FieldReading& reading, WrittenText& out);
bool read_lenient_flag(FieldReading& reading, WrittenText& out);
bool read_lenient_integer(FieldReading& reading, WrittenText& out);
bool read_lenient_integer_or_zero(FieldReading& reading, WrittenText& out);
bool read_lenient_text_list(FieldReading& reading, WrittenText& out);

// The kind of the next value as Reader::peek finds it: told from its first byte where the value
// begins right at the reader's place, as in a compact reply, else by peek.
inline bool next_kind(json::Reader& reader, json::Kind& kind) {
    const std::string_view text = reader.text();
    const std::size_t at = reader.offset();
    if (!reader.failed() && at < text.size() && json::kind_of_first_byte(text[at], kind)) {
        return true;
    }
    return reader.peek(kind);
}

// A constant text (null, true, false).
inline WrittenText constant(std::string_view text) {
    return {text.data(), 0, text.size()};
}

} // namespace written

namespace written_reading {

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
inline constexpr bool no_written_form = false;

// A field read by a lenient reader.
template <auto Lenient, class M>
bool read_lenient_field(FieldReading& reading, WrittenText& out) {
    if constexpr (same_reader(Lenient, &json::read_lenient_text)) {
        return written::read_lenient_text(reading, out);
    } else if constexpr (same_reader(Lenient, &json::read_lenient_flag)) {
        return written::read_lenient_flag(reading, out);
    } else if constexpr (same_reader(Lenient, &json::read_lenient_integer)) {
        return written::read_lenient_integer(reading, out);
    } else if constexpr (same_reader(Lenient, &json::read_lenient_integer_or_zero)) {
        return written::read_lenient_integer_or_zero(reading, out);
    } else if constexpr (same_reader(Lenient, &json::read_lenient_text_list)) {
        return written::read_lenient_text_list(reading, out);
    } else {
        static_assert(no_written_form<M>, "a lenient reader without a written form");
    }
}

// A value that does not read as the member: consumed, the record marked.
inline bool skip_unfit(json::Reader& reader, bool& fits) {
    fits = false;
    return reader.skip_value();
}

// A member without a reader: a text, an optional text or an optional nested record. A value
// that does not fit leaves `out` as it was.
template <class M>
bool read_member_text(FieldReading& reading, WrittenText& out, bool& fits) {
    json::Reader& reader = reading.reader;
    json::Kind kind{};
    if (!written::next_kind(reader, kind)) {
        return false;
    }
    if constexpr (std::is_same_v<M, std::string>) {
        if (kind != json::Kind::string) {
            return skip_unfit(reader, fits);
        }
        return written::read_string_text(reading, out);
    } else if constexpr (is_optional<M>::value) {
        if (kind == json::Kind::null) {
            out = written::constant(written_null);
            return reader.read_null();
        }
        using V = typename M::value_type;
        if constexpr (std::is_same_v<V, std::string>) {
            if (kind != json::Kind::string) {
                return skip_unfit(reader, fits);
            }
            return written::read_string_text(reading, out);
        } else {
            // Read aside: a later record replaces an earlier one whole.
            WrittenFields<V> nested;
            bool nested_fits = true;
            if (!read_written(reading, nested, nested_fits)) {
                return false;
            }
            if (nested_fits) {
                out = append_written_record(nested, reading.scratch);
            } else {
                fits = false;
            }
            return true;
        }
    } else {
        static_assert(no_written_form<M>, "a member without a written form");
    }
}

template <class T, std::size_t I>
bool read_field(FieldReading& reading, WrittenFields<T>& out, bool& fits) {
    constexpr auto& field = std::get<I>(schema_of<T>.fields);
    using M = typename std::remove_cvref_t<decltype(field)>::member_type;
    static_assert(field.presence == json::Presence::defaulted,
                  "an entry's fields are defaulted: a later key replaces an earlier one");
    static_assert(field.emit == json::Emit::always, "an entry's fields are always written");
    WrittenText& text = out.texts[I];
    bool read = false;
    if constexpr (field.reader != nullptr) {
        read = read_lenient_field<field.reader, M>(reading, text);
    } else {
        bool value_fits = true;
        read = read_member_text<M>(reading, text, value_fits);
        if (!value_fits) {
            fits = false;
            return read;
        }
    }
    out.given |= std::uint64_t{1} << I;
    return read;
}

template <class T>
using FieldReader = bool (*)(FieldReading&, WrittenFields<T>&, bool&);

// One reader per field, by index.
template <class T>
inline constexpr auto field_readers = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<FieldReader<T>, sizeof...(I)>{&read_field<T, I>...};
}
(std::make_index_sequence<WrittenFields<T>::count>{});

// Whether two texts of `n` bytes are the same. Keys are short: up to 16 bytes they are compared
// as two words that may overlap, without a call.
[[gnu::always_inline]] inline bool same_bytes(const char* a, const char* b, std::size_t n) {
    const auto word = [](const char* at, auto& value) {
        std::memcpy(&value, at, sizeof value);
        return value;
    };
    if (n > 16) {
        return std::memcmp(a, b, n) == 0;
    }
    if (n >= 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        return word(a, x) == word(b, y) && word(a + n - 8, x) == word(b + n - 8, y);
    }
    if (n >= 4) {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        return word(a, x) == word(b, y) && word(a + n - 4, x) == word(b + n - 4, y);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// A key's length (its low byte), first, second and last byte in one number: compared before
// the key itself, it tells most keys apart without comparing their text.
constexpr std::uint32_t key_sketch(std::string_view key) {
    if (key.empty()) {
        return 0;
    }
    const auto byte = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(key[at]));
    };
    return (static_cast<std::uint32_t>(key.size()) & 0xFF) << 24 | byte(0) << 16 |
           (key.size() > 1 ? byte(1) : 0) << 8 | byte(key.size() - 1);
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

// The fields by their keys' sketches: each slot of the table holds a field's index plus one, or
// 0 where no key falls. The factor that spreads the sketches over the table is chosen so that
// every key has a slot of its own; the table is four times as large as the record, so that one
// of the first factors tried does.
template <class T>
inline constexpr std::size_t key_table_size = [] {
    std::size_t size = 16;
    while (size < 4 * record_keys<T>.size()) {
        size *= 2;
    }
    return size;
}();

constexpr std::size_t key_slot(std::uint32_t sketch, std::uint32_t factor, std::size_t table_size) {
    return (sketch * factor >> 16) & (table_size - 1);
}

// 0 where none of the factors tried spreads the keys apart.
template <class T>
inline constexpr std::uint32_t key_factor = [] {
    std::uint32_t factor = 0x9E3779B1u;
    for (int tries = 0; tries < 4096; ++tries, factor += 2) {
        std::array<bool, key_table_size<T>> taken{};
        bool apart = true;
        for (const std::string_view key : record_keys<T>) {
            const std::size_t slot = key_slot(key_sketch(key), factor, taken.size());
            apart = apart && !taken[slot];
            taken[slot] = true;
        }
        if (apart) {
            return factor;
        }
    }
    return std::uint32_t{0};
}();

template <class T>
inline constexpr auto key_table = [] {
    static_assert(key_factor<T> != 0, "a factor spreads the keys apart");
    std::array<std::uint8_t, key_table_size<T>> table{};
    for (std::size_t i = 0; i < record_keys<T>.size(); ++i) {
        table[key_slot(key_sketch(record_keys<T>[i]), key_factor<T>, table.size())] =
            static_cast<std::uint8_t>(i + 1);
    }
    return table;
}();

// The field the key names; the record's field count where it names none.
template <class T>
std::size_t field_named(std::string_view key) {
    constexpr auto& keys = record_keys<T>;
    constexpr auto& sketches = key_sketches<T>;
    constexpr auto& table = key_table<T>;
    const std::uint32_t sketch = key_sketch(key);
    const std::size_t entry = table[key_slot(sketch, key_factor<T>, table.size())];
    if (entry != 0) {
        const std::size_t i = entry - 1;
        if (sketches[i] == sketch && keys[i].size() == key.size() &&
            same_bytes(keys[i].data(), key.data(), key.size())) {
            return i;
        }
    }
    return keys.size();
}

// An object: each field as its key comes, a repeated key read again. A field whose last value
// does not read makes the record unfit.
template <class T>
bool read_object(FieldReading& reading, WrittenFields<T>& out, bool& fits) {
    constexpr std::size_t count = WrittenFields<T>::count;
    json::Reader& reader = reading.reader;
    std::uint64_t unfit = 0;
    const bool read = reader.read_members([&](std::string_view key) {
        const std::size_t index = field_named<T>(key);
        if (index == count) {
            return reader.skip_value();
        }
        bool field_fits = true;
        if (!field_readers<T>[index](reading, out, field_fits)) {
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
bool read_array(FieldReading& reading, WrittenFields<T>& out, bool& fits) {
    constexpr std::size_t count = WrittenFields<T>::count;
    json::Reader& reader = reading.reader;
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
        } else if (!field_readers<T>[index](reading, out, fits)) {
            return false;
        }
    }
}

template <class T>
inline constexpr bool keys_need_no_escape = [] {
    for (const std::string_view key : record_keys<T>) {
        if (!json::detail::needs_no_escape(key)) {
            return false;
        }
    }
    return true;
}();

// The text each field's member is written with where the record leaves it at its initial value.
template <class T>
const std::array<std::string, WrittenFields<T>::count>& initial_texts() {
    static const auto texts = [] {
        const T initial{};
        std::array<std::string, WrittenFields<T>::count> out;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((out[I] = json::dump(std::get<I>(schema_of<T>.fields).of(initial))), ...);
        }
        (std::make_index_sequence<WrittenFields<T>::count>{});
        return out;
    }();
    return texts;
}

} // namespace written_reading

template <class T>
bool read_written(FieldReading& reading, WrittenFields<T>& out, bool& fits) {
    constexpr auto& record = written_reading::schema_of<T>;
    static_assert(!record.deny_unknown, "an entry takes unknown keys");
    static_assert(!record.array_full, "an entry's array form may be short");
    json::Kind kind{};
    if (!written::next_kind(reading.reader, kind)) {
        return false;
    }
    if (kind == json::Kind::object) {
        return written_reading::read_object(reading, out, fits);
    }
    if (kind == json::Kind::array && record.array_form) {
        return written_reading::read_array(reading, out, fits);
    }
    return written_reading::skip_unfit(reading.reader, fits);
}

template <class T>
std::string_view answered_text(const WrittenFields<T>& fields, std::size_t index,
                               const std::string& scratch) {
    if ((fields.given >> index & 1) != 0) {
        return fields.texts[index].in(scratch);
    }
    return written_reading::initial_texts<T>()[index];
}

template <class T>
WrittenText append_written_record(const WrittenFields<T>& fields, std::string& scratch) {
    constexpr auto& record = written_reading::schema_of<T>;
    static_assert(!record.array_written, "a nested record is written as an object");
    static_assert(written_reading::keys_need_no_escape<T>, "the keys are written as they stand");
    const std::size_t at = scratch.size();
    scratch += '{';
    for (std::size_t j = 0; j < record.size(); ++j) {
        const std::size_t index = record.write_order[j];
        const std::string_view key = written_reading::record_keys<T>[index];
        if (j != 0) {
            scratch += ',';
        }
        scratch += '"';
        scratch += key;
        scratch += "\":";
        // The field's text may lie in the scratch itself, which the appending may move.
        const WrittenText& text = fields.texts[index];
        if ((fields.given >> index & 1) != 0 && text.data == nullptr) {
            scratch.append(scratch, text.at, text.size);
        } else {
            scratch += answered_text(fields, index, scratch);
        }
    }
    scratch += '}';
    return WrittenText{nullptr, at, scratch.size() - at};
}

} // namespace zuv::site::official
