/*
 * Holds a queued event as compact JSON text and finds its id and time by walking that text, so
 * that a value tree is built only on request or when the file's layout is not the expected one.
 * Reading tries the pretty layout first and falls back to the generic reader; both ways end in
 * take_text, which checks the text and notes where the id stands. Saving hands the writer the text
 * together with any layout kept from reading.
 */
#include "reports/measurement/stored_event.hpp"

#include <charconv>
#include <utility>

#include "json/pretty_layout.hpp"
#include "json/reader.hpp"
#include "json/writer.hpp"
#include "json/written_form.hpp"

namespace zuv::reports::measurement {
namespace {

// Nesting allowed for an event made in memory, far above any the program makes.
constexpr std::size_t made_event_depth = 2048;

// The id is a view into the text being walked, so it is good only while that text stays where it
// is.
struct EventTopMembers {
    std::optional<std::string_view> id; // the id's text between its quotes
    std::optional<std::int64_t> at;
};

json::WrittenMember event_members_into(EventTopMembers& top) {
    return [&top](std::string_view key, std::string_view value) {
        if (key == "id") {
            top.id = value.front() == '"' ? std::optional(value.substr(1, value.size() - 2))
                                          : std::nullopt;
        } else if (key == "at") {
            // An integer literal of the signed range; a fraction, an exponent or a larger
            // integer stops the conversion short or overflows it.
            std::int64_t number = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), number);
            // For 12.0 the conversion yields 12 but stops at the point, so end falls short of the
            // value's end and the event has no time.
            top.at = error == std::errc() && end == value.data() + value.size()
                         ? std::optional(number)
                         : std::nullopt;
        }
    };
}

} // namespace

// A text that take_text refuses, such as one nested deeper than made_event_depth, leaves the event
// at its default: the text null, without id or time.
StoredEvent::StoredEvent(const nlohmann::json& event) {
    (void)take_text(json::dump(event), made_event_depth);
}

StoredEvent StoredEvent::from_written(std::string text, std::optional<json::Span> id_literal,
                                      std::optional<std::int64_t> at) {
    StoredEvent event;
    event.text_ = std::move(text);
    event.has_id_ = id_literal.has_value();
    // The span counts the quotes. A literal that begins at 20 and is 38 long gives an id that
    // begins at 21 and is 36 long.
    event.id_begin_ = id_literal ? id_literal->begin + 1 : 0;
    event.id_size_ = id_literal ? id_literal->size() - 2 : 0;
    event.at_ = at;
    return event;
}

bool StoredEvent::take_text(std::string text, std::size_t max_depth) {
    EventTopMembers top;
    const auto end = json::written_form_end(text, 0, max_depth, event_members_into(top));
    // The form has to end exactly where the text does; with anything after it the text is refused
    // and the event keeps its old contents.
    if (!end || *end != text.size()) {
        return false;
    }
    has_id_ = top.id.has_value();
    // Worked out before the move, while the view still points into this buffer. An offset stays
    // right when the event is moved or copied; a view into a short string would not.
    id_begin_ = has_id_ ? static_cast<std::size_t>(top.id->data() - text.data()) : 0;
    id_size_ = has_id_ ? top.id->size() : 0;
    text_ = std::move(text);
    at_ = top.at;
    return true;
}

std::optional<std::string> StoredEvent::id() const {
    if (!has_id_) {
        return std::nullopt;
    }
    const std::string_view written = std::string_view(text_).substr(id_begin_, id_size_);
    // Without a backslash the written form is the id itself, as with a UUID, and no decoding is
    // needed.
    if (written.find('\\') == std::string_view::npos) {
        return std::string(written);
    }
    // The quotes around it are in the text as well.
    json::Reader reader(std::string_view(text_).substr(id_begin_ - 1, id_size_ + 2));
    std::string decoded;
    return reader.read_string(decoded) ? std::optional(std::move(decoded)) : std::nullopt;
}

nlohmann::json StoredEvent::value() const {
    return json::written_value(text_, made_event_depth);
}

bool json_read(json::Reader& reader, StoredEvent& event) {
    const auto next = json::next_value(reader);
    if (!next) {
        return false;
    }
    std::string compact;
    if (const auto end =
            json::pretty_form_end(next->text, next->start, next->depth, next->depth_left, compact);
        end && event.take_text(std::move(compact), next->depth_left)) {
        event.pretty_.assign(next->text.substr(next->start, *end - next->start));
        event.pretty_depth_ = next->depth;
        json::move_past(reader, *end);
        return true;
    }
    // move_past runs only on the path above, so the reader has not been taken past the value and
    // can read it again here.
    nlohmann::json value;
    if (!reader.read_value(value)) {
        return false;
    }
    // Assigns a whole new event, which also clears any layout kept from an earlier value;
    // take_text alone would leave that layout beside the new text.
    event = StoredEvent(value);
    return true;
}

void json_write(json::Writer& writer, const StoredEvent& event) {
    // The depth goes along because the indentation of a kept layout fits only the level it was
    // read at. An event made in memory passes an empty layout.
    writer.compact_value(event.text(), event.pretty_, event.pretty_depth_);
}

} // namespace zuv::reports::measurement
