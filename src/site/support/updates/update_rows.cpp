/*
 * Reads the site's update lists into rows, and supplies the lenient text, time and status readers
 * that other replies use too. A row needs a valid skill key and a version that is not blank;
 * without them it is dropped and the rest of the list goes on. Other members fall back to none,
 * false or empty text. The small helpers all go through one lookup, which tolerates values that
 * are not objects.
 */
#include "site/support/updates/update_rows.hpp"

#include <string_view>

#include "json/writer.hpp"
#include "site/support/updates/reply_numbers.hpp"
#include "site/support/updates/skill_key.hpp"
#include "text/white_space.hpp"

namespace zuv::site::support {
namespace {

// Below this a site time is seconds, at or above it milliseconds.
constexpr double first_millisecond_time = 1'000'000'000'000.0;

// The pointer refers into the object and lasts no longer than it does. A key present with null
// gives a pointer to that null, not nullptr, and map_review_status depends on the difference.
const nlohmann::json* member(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// The time rule applied to the object's value of `key`.
std::optional<std::int64_t> time_member(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = member(object, key);
    return value == nullptr ? std::nullopt : read_site_time(*value);
}

std::optional<double> number_member(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = member(object, key);
    return value == nullptr ? std::nullopt : finite_number(*value);
}

// True only for the literal true or the integer 1 (not 1.0).
bool shared_automatically(const nlohmann::json& row) {
    const nlohmann::json* value = member(row, "auto");
    return value != nullptr &&
           (value->is_boolean() ? value->get<bool>()
                                : value->is_number_integer() && value->get<std::int64_t>() == 1);
}

// "queued" matters only beside "bekliyor": the literal true means queued, and anything else,
// including 1 or an absent key, means measuring. An unrecognised state gives none.
std::optional<MeasureState> measure_state(const nlohmann::json& row) {
    const nlohmann::json* state = member(row, "state");
    if (state == nullptr || !state->is_string()) {
        return std::nullopt;
    }
    const std::string& word = state->get_ref<const std::string&>();
    if (word == "eski") {
        return MeasureState::stale;
    }
    if (word == "olcum") {
        return MeasureState::measured;
    }
    if (word == "bekliyor") {
        const nlohmann::json* queued = member(row, "queued");
        const bool waiting = queued != nullptr && queued->is_boolean() && queued->get<bool>();
        return waiting ? MeasureState::queued : MeasureState::measuring;
    }
    return std::nullopt;
}

std::optional<UpdatePost> update_post(const nlohmann::json& row) {
    const nlohmann::json* post = member(row, "post");
    if (post == nullptr || !post->is_object()) {
        return std::nullopt;
    }
    // A post without a readable body is no post, though an empty text counts as a body. A missing
    // id only becomes empty text.
    std::optional<std::string> body = read_reply_text(*post, "body");
    if (!body) {
        return std::nullopt;
    }
    return UpdatePost{.id = read_reply_text(*post, "id").value_or(""), .body = std::move(*body)};
}

bool is_blank(const std::string& text) {
    return text::trim_white_space(text).empty();
}

} // namespace

// Numbers are taken as their text, so a version sent as 2 is not lost. Booleans, null, arrays and
// objects give none, as an absent key does.
std::optional<std::string> read_reply_text(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = member(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    if (value->is_number()) {
        return json::number_text(*value);
    }
    return std::nullopt;
}

std::optional<std::int64_t> read_site_time(const nlohmann::json& value) {
    const std::optional<double> number = finite_number(value);
    if (!number || *number <= 0) {
        return std::nullopt;
    }
    // Scaling comes before truncation, so fractions of a second survive: 1700000000.5 becomes
    // 1700000000500, while 1700000000000 is kept as it is.
    const double ms = *number < first_millisecond_time ? *number * 1000 : *number;
    return truncate_to_int64(ms);
}

// None means only that there is no "status" key, which lets each caller pick its own default:
// review for an announcement, unknown for a row. A null or other non-text status is unknown at
// once.
std::optional<ReviewStatus> map_review_status(const nlohmann::json& object) {
    const nlohmann::json* status = member(object, "status");
    if (status == nullptr) {
        return std::nullopt;
    }
    if (!status->is_string()) {
        return ReviewStatus::unknown;
    }
    const std::string& word = status->get_ref<const std::string&>();
    if (word == "inceleme") {
        return ReviewStatus::review;
    }
    if (word == "yayinda") {
        return ReviewStatus::published;
    }
    if (word == "red") {
        return ReviewStatus::rejected;
    }
    return ReviewStatus::unknown;
}

std::optional<UpdateRow> build_update_row(const nlohmann::json& row, bool with_status) {
    std::optional<std::string> skill = read_reply_text(row, "skill");
    // The key is checked as sent, without normalising, so a row with "K:abc" is dropped.
    if (!skill || !check_skill_key(*skill)) {
        return std::nullopt;
    }
    // A blank "v" leaves the row out even beside a usable "version".
    std::optional<std::string> version = read_reply_text(row, "v");
    // "version" is consulted only when "v" is absent or neither text nor number.
    if (!version) {
        version = read_reply_text(row, "version");
    }
    if (!version || is_blank(*version)) {
        return std::nullopt;
    }
    std::optional<std::string> note = read_reply_text(row, "note");
    // A blank note counts as none; any other is kept untrimmed, as the version is.
    if (note && is_blank(*note)) {
        note.reset();
    }
    UpdateRow update{
        .skill = std::move(*skill),
        .title = read_reply_text(row, "title").value_or(""),
        .version = std::move(*version),
        .at = time_member(row, "at"),
        .note = std::move(note),
        .automatic = shared_automatically(row),
        .measure = measure_state(row),
        .measuredAt = time_member(row, "measuredAt"),
        .before = number_member(row, "before"),
        .after = number_member(row, "after"),
        .post = update_post(row),
        .status = std::nullopt,
    };
    // With the flag set the status is always filled, so none in a row means it was not asked for.
    if (with_status) {
        update.status = map_review_status(row).value_or(ReviewStatus::unknown);
    }
    return update;
}

std::vector<UpdateRow> collect_update_rows(const nlohmann::json& reply, bool with_status) {
    std::vector<UpdateRow> rows;
    const nlohmann::json* items = member(reply, "items");
    // A reply without an "items" array gives an empty list rather than an error, so callers cannot
    // tell it from a list with no rows.
    if (items == nullptr || !items->is_array()) {
        return rows;
    }
    for (const nlohmann::json& item : *items) {
        // Rows keep the site's order, and repeated ones are not merged.
        if (std::optional<UpdateRow> row = build_update_row(item, with_status)) {
            rows.push_back(std::move(*row));
        }
    }
    return rows;
}

} // namespace zuv::site::support
