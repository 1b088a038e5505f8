#include "reports/stored_report.hpp"

#include <charconv>
#include <limits>
#include <optional>

#include "json/reader.hpp"
#include "json/writer.hpp"
#include "json/written_form.hpp"

namespace zuv::reports {
namespace {

// Nesting allowed for a report made in memory, far above any the program makes.
constexpr std::size_t made_report_depth = 2048;

struct TopMembers {
    std::string_view id; // the id's text between its quotes
    std::int64_t at = 0;
};

json::WrittenMember top_members_into(TopMembers& top) {
    return [&top](std::string_view key, std::string_view value) {
        if (key == "id") {
            top.id = value.front() == '"' ? value.substr(1, value.size() - 2) : std::string_view();
        } else if (key == "at") {
            // An integer literal of the signed range; a fraction, an exponent or a larger
            // integer stops the conversion short or overflows it.
            std::int64_t number = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), number);
            top.at = error == std::errc() && end == value.data() + value.size() ? number : 0;
        }
    };
}

} // namespace

namespace {

// A value that is a JSON integer of the signed 64-bit range, else 0: what the scan of the
// written literal gives.
std::int64_t signed_integer_or_zero(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? 0
                   : static_cast<std::int64_t>(number);
    }
    return value.is_number_integer() ? value.get<std::int64_t>() : 0;
}

} // namespace

// The report written member by member, as the writer writes any object, with the place of the
// id's literal and the time noted on the way rather than found by scanning the text again.
StoredReport::StoredReport(const nlohmann::json& report) {
    if (!report.is_object()) {
        take_text(json::dump(report));
        return;
    }
    std::string text;
    json::Writer writer(text);
    writer.begin_object();
    for (const auto& [key, value] : report.items()) {
        writer.key(key);
        const std::size_t begin = text.size();
        writer.value(value);
        if (key == "id" && value.is_string()) {
            // The literal's text between its quotes, as written.
            id_begin_ = begin + 1;
            id_size_ = text.size() - begin - 2;
        } else if (key == "at") {
            at_ = signed_integer_or_zero(value);
        }
    }
    writer.end_object();
    text_ = std::move(text);
}

StoredReport StoredReport::from_written(std::string text, std::size_t id_begin, std::size_t id_size,
                                        std::int64_t at) {
    StoredReport report;
    report.text_ = std::move(text);
    report.id_begin_ = id_begin;
    report.id_size_ = id_size;
    report.at_ = at;
    return report;
}

void StoredReport::take_text(std::string text) {
    text_ = std::move(text);
    TopMembers top;
    // The writer's text is in its own form (its strings are valid UTF-8 whenever the value's
    // are, as read and prepared values always are), so the scan takes it.
    (void)json::written_form_end(text_, 0, made_report_depth, top_members_into(top));
    id_begin_ = top.id.empty() ? 0 : static_cast<std::size_t>(top.id.data() - text_.data());
    id_size_ = top.id.size();
    at_ = top.at;
}

nlohmann::json StoredReport::value() const {
    return json::written_value(text_, made_report_depth);
}

bool json_read(json::Reader& reader, StoredReport& report) {
    const auto next = json::next_value(reader);
    if (!next) {
        return false;
    }
    const std::string_view text = next->text;
    const std::size_t start = next->start;
    TopMembers top;
    if (const auto end =
            json::written_form_end(text, start, next->depth_left, top_members_into(top))) {
        report.text_.assign(text.substr(start, *end - start));
        report.id_begin_ =
            top.id.empty() ? 0 : static_cast<std::size_t>(top.id.data() - text.data()) - start;
        report.id_size_ = top.id.size();
        report.at_ = top.at;
        json::move_past(reader, *end);
        return true;
    }
    nlohmann::json value;
    if (!reader.read_value(value, json::RepeatedKeys::refuse)) {
        return false;
    }
    report = StoredReport(value);
    return true;
}

void json_write(json::Writer& writer, const StoredReport& report) {
    writer.raw(report.text());
}

} // namespace zuv::reports
