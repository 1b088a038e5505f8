#include "site/official/records/news_entries.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "json/record.hpp"
#include "site/official/records/news_records.hpp"
#include "site/official/records/written_fields.hpp"

namespace zuv::site::official {
namespace news_layout {
// Reached only while the table below is made at compile time, where calling a function that is
// not constexpr stops the build: the name is the message.
void answered_key_must_name_a_read_field();
} // namespace news_layout

namespace {

using RawFields = WrittenFields<RawNewsItem>;

constexpr auto raw_record = json_schema(json::tag<RawNewsItem>{});
constexpr auto item_record = json_schema(json::tag<NewsItem>{});
constexpr std::size_t item_fields = item_record.size();

constexpr std::uint8_t raw_index(std::string_view key) {
    const auto keys = raw_record.keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) {
            return static_cast<std::uint8_t>(i);
        }
    }
    news_layout::answered_key_must_name_a_read_field();
    return 0;
}

// Where each field of the answered item, in its written order, takes its text from: the read
// field of the same key (`type` for `postType`), or one of two that the conversion chooses.
constexpr std::uint8_t from_id_or_slug = 0xFE;
constexpr std::uint8_t from_notes_or_note = 0xFD;

constexpr auto item_sources = [] {
    std::array<std::uint8_t, item_fields> sources{};
    for (std::size_t j = 0; j < item_fields; ++j) {
        const std::string_view key = item_record.keys()[item_record.write_order[j]];
        if (key == "id") {
            sources[j] = from_id_or_slug;
        } else if (key == "note") {
            sources[j] = from_notes_or_note;
        } else {
            sources[j] = raw_index(key == "postType" ? "type" : key);
        }
    }
    return sources;
}();

constexpr std::size_t kind_field = raw_index("kind");
constexpr std::size_t id_field = raw_index("id");
constexpr std::size_t slug_field = raw_index("slug");
constexpr std::size_t notes_field = raw_index("notes");
constexpr std::size_t note_field = raw_index("note");

// The read fields answered as they are, in the answered item's order.
constexpr auto plain_sources = [] {
    std::array<std::uint8_t, item_fields - 2> plain{};
    std::size_t k = 0;
    for (const std::uint8_t source : item_sources) {
        if (source != from_id_or_slug && source != from_notes_or_note) {
            plain[k++] = source;
        }
    }
    return plain;
}();

// The text before each field of the answered item, `{"kind":` and `,"key":`, and the length of
// all of them with the closing brace; the text of each read field left at its initial value.
struct ItemLayout {
    std::array<std::string, item_fields> before;
    // The same with the initial text of the field's source after it (none for the id).
    std::array<std::string, item_fields> before_initial;
    std::size_t keys_size = 1;
    std::array<WrittenText, RawFields::count> initial;
};

const ItemLayout& item_layout() {
    static const ItemLayout layout = [] {
        ItemLayout made;
        for (std::size_t j = 0; j < item_fields; ++j) {
            const std::string_view key = item_record.keys()[item_record.write_order[j]];
            made.before[j] = (j == 0 ? "{\"" : ",\"") + std::string(key) + "\":";
            made.keys_size += made.before[j].size();
        }
        const auto& initial = written_reading::initial_texts<RawNewsItem>();
        for (std::size_t i = 0; i < RawFields::count; ++i) {
            made.initial[i] = written::constant(initial[i]);
        }
        for (std::size_t j = 0; j < item_fields; ++j) {
            const std::uint8_t source = item_sources[j];
            made.before_initial[j] = made.before[j];
            if (source == from_notes_or_note) {
                made.before_initial[j] += written_null;
            } else if (source != from_id_or_slug) {
                made.before_initial[j] += initial[source];
            }
        }
        return made;
    }();
    return layout;
}

// A text the item's note or id may take: present and not empty.
bool has_text(std::string_view text) {
    return text != written_null && text != R"("")";
}

// One entry once it has read: its fields' texts, each its own or its initial one, and the
// scratch they may lie in, which no longer moves.
struct ReadEntry {
    const RawFields& raw;
    const char* scratch;

    std::string_view text(std::size_t index) const {
        const WrittenText& text = raw.texts[index];
        return {text.data != nullptr ? text.data : scratch + text.at, text.size};
    }
};

// An entry kept for the answer: the texts the conversion chose for its id and note, and the
// length of its answered text.
struct KeptItem {
    std::string_view id;
    std::string_view note;
    std::size_t size = 0;
};

// Whether the entry is kept, with its choices in `item`: not for an entry of no known kind or
// without an id (its slug in its place). A kind is a string's text, quotes included.
bool keep_item(const ReadEntry& entry, const ItemLayout& layout, KeptItem& item) {
    const std::string_view kind = entry.text(kind_field);
    if (!is_news_kind(std::string_view(kind.data() + 1, kind.size() - 2))) {
        return false;
    }
    std::string_view id = entry.text(id_field);
    if (id == written_null) {
        id = entry.text(slug_field);
        if (!has_text(id)) {
            return false;
        }
    }
    std::string_view note = entry.text(notes_field);
    if (!has_text(note)) {
        note = entry.text(note_field);
        if (!has_text(note)) {
            note = written_null;
        }
    }
    item.id = id;
    item.note = note;
    item.size = layout.keys_size + id.size() + note.size();
    for (const std::uint8_t source : plain_sources) {
        item.size += entry.raw.texts[source].size;
    }
    return true;
}

// Copies `text` to `out` and answers the end of the copy. Most texts are short: up to 16 bytes
// they are copied as two words that may overlap, without a call.
char* put(char* out, std::string_view text) {
    const char* in = text.data();
    const std::size_t n = text.size();
    if (n > 16) {
        std::memcpy(out, in, n);
    } else if (n >= 8) {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::memcpy(&head, in, 8);
        std::memcpy(&tail, in + n - 8, 8);
        std::memcpy(out, &head, 8);
        std::memcpy(out + n - 8, &tail, 8);
    } else if (n >= 4) {
        std::uint32_t head = 0;
        std::uint32_t tail = 0;
        std::memcpy(&head, in, 4);
        std::memcpy(&tail, in + n - 4, 4);
        std::memcpy(out, &head, 4);
        std::memcpy(out + n - 4, &tail, 4);
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = in[i];
        }
    }
    return out + n;
}

// The item's text, after a comma where it is not the first.
void append_item(std::string& answer, const ReadEntry& entry, const KeptItem& item,
                 const ItemLayout& layout, bool first) {
    const std::size_t at = answer.size();
    const std::size_t size = (first ? 0 : 1) + item.size;
    answer.resize_and_overwrite(at + size, [&](char* data, std::size_t) {
        char* out = data + at;
        if (!first) {
            *out++ = ',';
        }
        for (std::size_t j = 0; j < item_fields; ++j) {
            const std::uint8_t source = item_sources[j];
            if (source == from_id_or_slug) {
                out = put(put(out, layout.before[j]), item.id);
            } else if (source == from_notes_or_note) {
                out = put(put(out, layout.before[j]), item.note);
            } else if ((entry.raw.given >> source & 1) == 0) {
                // A field the entry leaves out: its key and initial text in one.
                out = put(out, layout.before_initial[j]);
            } else {
                out = put(put(out, layout.before[j]), entry.text(source));
            }
        }
        *out = '}';
        return at + size;
    });
}

// Reads the list's elements (peek found the array), calling `take` with each kept entry and
// its choices.
template <class Take>
bool read_kept_items(json::Reader& reader, const ItemLayout& layout, Take&& take) {
    std::string scratch;
    FieldReading reading{reader, scratch};
    RawFields raw;
    raw.texts = layout.initial;
    KeptItem item;
    return reader.read_elements([&] {
        // The fields the last entry gave go back to their initial texts.
        for (std::uint64_t given = raw.given; given != 0; given &= given - 1) {
            const auto index = static_cast<std::size_t>(std::countr_zero(given));
            raw.texts[index] = layout.initial[index];
        }
        raw.given = 0;
        scratch.clear();
        bool fits = true;
        if (!read_written(reading, raw, fits)) {
            return false;
        }
        const ReadEntry entry{raw, scratch.data()};
        if (fits && keep_item(entry, layout, item)) {
            take(entry, item);
        }
        return true;
    });
}

} // namespace

std::string written_entries(const NewsEntries& entries) {
    const std::string_view answer = entries.answer;
    std::string array = "[";
    if (!answer.empty()) {
        array += answer.substr(news_answer_head.size());
    }
    array += ']';
    return array;
}

bool json_read(json::Reader& reader, NewsEntries& entries) {
    json::Kind kind{};
    if (!reader.peek(kind)) {
        return false;
    }
    if (kind != json::Kind::array) {
        return reader.fail_invalid_type("a sequence");
    }
    // Read twice: first for the answer's length, which is then made at once, so that no more
    // is held than the answer takes and a long answer is never copied while it grows.
    const ItemLayout& layout = item_layout();
    const json::Reader::Mark list = reader.mark();
    std::size_t size = news_answer_head.size() + news_answer_tail_room;
    std::size_t kept = 0;
    if (!read_kept_items(reader, layout, [&](const ReadEntry&, const KeptItem& item) {
            size += (kept == 0 ? 0 : 1) + item.size;
            ++kept;
        })) {
        return false;
    }
    const std::size_t end = reader.offset();
    reader.rewind(list);
    entries.answer.clear();
    entries.answer.reserve(size);
    entries.answer = news_answer_head;
    const bool read =
        read_kept_items(reader, layout, [&](const ReadEntry& entry, const KeptItem& item) {
            append_item(entries.answer, entry, item, layout,
                        entries.answer.size() == news_answer_head.size());
        });
    return read && reader.offset() == end;
}

void json_write(json::Writer& writer, const NewsEntries& entries) {
    writer.raw(written_entries(entries));
}

} // namespace zuv::site::official
