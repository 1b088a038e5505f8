#include "source/text_envelope.hpp"

#include <utility>

#include "json/record.hpp"
#include "json/writer.hpp"
#include "source/envelope.hpp"
#include "source/sorted_json.hpp"

namespace zuv::source {
namespace {

// The envelope as the cache writes it, read in one pass: an object of "data", "fetchedAt" (an
// unsigned integer), "stale" and "warning" (a text or null; it may be missing), each once, in
// any order. Anything else (the array form, another key, another type) gets none here and is
// judged by read_envelope, the one reader of every other form.
std::optional<TextEnvelope> read_written_form(std::string_view text) {
    json::Reader reader(text, json::strict(envelope_max_depth));
    json::Kind kind{};
    if (!reader.peek(kind) || kind != json::Kind::object) {
        return std::nullopt;
    }
    TextEnvelope envelope;
    bool data = false;
    bool fetched_at = false;
    bool stale = false;
    bool warning = false;
    SortedJsonWriter writer;
    const auto once = [](bool& seen) { return !std::exchange(seen, true); };
    const bool read = reader.read_members([&](std::string_view key) {
        json::Kind value{};
        if (!reader.peek(value)) {
            return false;
        }
        if (key == "data") {
            return once(data) && writer.write_value(reader, envelope.data.text);
        }
        if (key == "fetchedAt") {
            json::Number number;
            return once(fetched_at) && value == json::Kind::number && reader.read_number(number) &&
                   number.type == json::Number::Type::unsigned_integer &&
                   (envelope.fetchedAt = number.unsigned_value, true);
        }
        if (key == "stale") {
            return once(stale) && value == json::Kind::boolean && reader.read_bool(envelope.stale);
        }
        if (key == "warning") {
            if (!once(warning)) {
                return false;
            }
            if (value == json::Kind::null) {
                return reader.read_null();
            }
            std::string text_of_warning;
            return value == json::Kind::string && reader.read_string(text_of_warning) &&
                   (envelope.warning = std::move(text_of_warning), true);
        }
        return false;
    });
    if (!read || !data || !fetched_at || !stale || !reader.finish()) {
        return std::nullopt;
    }
    return envelope;
}

} // namespace

std::optional<TextEnvelope> read_text_envelope(std::string_view text) {
    if (auto written = read_written_form(text)) {
        return written;
    }
    auto envelope = read_envelope(text);
    if (!envelope) {
        return std::nullopt;
    }
    return TextEnvelope{.data = {json::dump(envelope->data)},
                        .fetchedAt = envelope->fetchedAt,
                        .stale = envelope->stale,
                        .warning = std::move(envelope->warning)};
}

std::string write_text_envelope(const TextEnvelope& envelope) {
    return json::dump(envelope);
}

} // namespace zuv::source
