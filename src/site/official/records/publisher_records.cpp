/*
 * Reads the publisher directory and answers it either as records or directly as text. The counts
 * have a reader of their own, because their object form accepts alias keys that the schema of
 * PublisherCounts does not know. Both ways of answering go through for_each_publisher, so they
 * keep the same publishers in the same order.
 */
#include "site/official/records/publisher_records.hpp"

#include <array>
#include <utility>

#include "json/messages.hpp"
#include "json/reader.hpp"
#include "json/record.hpp"
#include "json/writer.hpp"
#include "site/official/records/reply_depth.hpp"

namespace zuv::site::official {
namespace {

struct CountKey {
    std::string_view key;
    std::int64_t PublisherCounts::*field;
};

// A key and its alias point to the same member, and that shared member is how a count given twice
// is noticed.
constexpr std::array<CountKey, 5> count_keys = {{
    {"all", &PublisherCounts::all},
    {"hepsi", &PublisherCounts::all},
    {"partner", &PublisherCounts::partner},
    {"approved", &PublisherCounts::approved},
    {"onayli", &PublisherCounts::approved},
}};

const CountKey* find_count_key(std::string_view key) {
    for (const CountKey& entry : count_keys) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

// The object form: each count once, under its key or its alias; other keys skipped.
bool read_count_object(json::Reader& reader, PublisherCounts& counts) {
    // One mark for each count, not for each key: {"all":5,"hepsi":5} fails at "hepsi" although the
    // values agree. A count that is not given stays 0.
    std::array<bool, 3> given{};
    const auto slot = [](std::int64_t PublisherCounts::*field) -> std::size_t {
        // Whatever is neither `all` nor `partner` falls to slot 2, so a fourth count would need a
        // slot of its own and a longer array.
        return field == &PublisherCounts::all ? 0 : field == &PublisherCounts::partner ? 1 : 2;
    };
    return reader.read_members([&](std::string_view key) {
        const CountKey* entry = find_count_key(key);
        if (entry == nullptr) {
            return reader.skip_value();
        }
        if (given[slot(entry->field)]) {
            return reader.fail_at(reader.last_key_span().end, json::duplicate_field(key));
        }
        given[slot(entry->field)] = true;
        // The lenient conversion works on a generic value, so the count is parsed into one first.
        nlohmann::json value;
        if (!reader.read_value(value, json::RepeatedKeys::keep_last)) {
            return false;
        }
        counts.*(entry->field) = json::read_lenient_integer_or_zero(value);
        return true;
    });
}

} // namespace

bool json_read(json::Reader& reader, RepliedCounts& counts) {
    json::Kind kind{};
    if (!reader.peek(kind)) {
        return false;
    }
    switch (kind) {
    case json::Kind::null:
        // Null leaves the counts absent, whereas an empty object gives three zeros.
        counts.counts.reset();
        return reader.read_null();
    case json::Kind::object: {
        // Filled apart and stored only once the whole object has been read, so a failure halfway
        // leaves `counts` as it was.
        PublisherCounts read{};
        if (!read_count_object(reader, read)) {
            return false;
        }
        counts.counts = read;
        return true;
    }
    case json::Kind::array: {
        PublisherCounts read{};
        // The array goes by the schema's field order: [12,3,4] means 12 for `all`, 3 for `partner`
        // and 4 for `approved`.
        if (!json::read_into(reader, read)) {
            return false;
        }
        counts.counts = read;
        return true;
    }
    default:
        return reader.fail_invalid_type("struct PublisherCounts");
    }
}

void json_write(json::Writer& writer, const RepliedCounts& counts) {
    if (counts.counts) {
        json::write(writer, *counts.counts);
    } else {
        writer.null();
    }
}

std::expected<RawPublishers, json::Error> read_raw_publishers(std::string_view body) {
    return json::read<RawPublishers>(body, json::strict(reply_depth));
}

// Calls `take` with each publisher that reads and has an id, in order.
template <class F>
void for_each_publisher(const ParsedList& items, F&& take) {
    for (const std::string_view element : items.elements) {
        // The element texts are views, so the reply's body must still be alive here.
        auto publisher = read_element<Publisher>(element);
        if (publisher && !publisher->id.empty()) {
            take(std::move(*publisher));
        }
    }
}

std::vector<Publisher> convert_publishers(const ParsedList& items) {
    std::vector<Publisher> kept;
    kept.reserve(items.elements.size());
    for_each_publisher(items, [&](Publisher publisher) { kept.push_back(std::move(publisher)); });
    return kept;
}

PublisherPage publisher_page(RawPublishers raw) {
    return PublisherPage{
        .items = convert_publishers(raw.items), .next = raw.next, .counts = raw.counts.counts};
}

std::string serialize_publisher_page(const PublisherPage& page) {
    return json::dump(page);
}

json::RawValue publisher_page_answer(const RawPublishers& raw, std::size_t body_size) {
    // Every publisher is answered with all its keys: about as long as the body, as a rule.
    std::string out;
    // Only a first size: the text still grows if the answer turns out longer.
    out.reserve(body_size);
    json::Writer writer(out);
    writer.begin_object();
    writer.key("items");
    writer.begin_array();
    // Each publisher is written and then dropped before the next one is read.
    for_each_publisher(raw.items,
                       [&](const Publisher& publisher) { json::write(writer, publisher); });
    writer.end_array();
    // The keys follow the order of the PublisherPage schema; another order would make this text
    // differ from that of serialize_publisher_page.
    writer.key("next");
    json::write(writer, raw.next);
    writer.key("counts");
    json::write(writer, raw.counts.counts);
    writer.end_object();
    return json::RawValue{std::move(out)};
}

} // namespace zuv::site::official
