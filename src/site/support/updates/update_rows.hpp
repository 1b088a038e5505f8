#pragma once
// The site's update rows and the program's answer of them. The rows are read value by value
// from the parsed reply, not as a strict record: a row without a usable skill or version is
// left out and the rest of the list is kept.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/schema.hpp"

namespace zuv::site::support {

// How far the site's measurement of an announced version has come; "stale" keeps the earlier
// score because the measurement did not finish in time.
enum class MeasureState { queued, measuring, measured, stale };

constexpr auto json_schema(json::tag<MeasureState>) {
    using namespace zuv::json;
    return enumeration<MeasureState>("MeasureState", choice("queued", MeasureState::queued),
                                     choice("measuring", MeasureState::measuring),
                                     choice("measured", MeasureState::measured),
                                     choice("stale", MeasureState::stale));
}

// The review of an update the signed-in user announced.
enum class ReviewStatus { review, published, rejected, unknown };

constexpr auto json_schema(json::tag<ReviewStatus>) {
    using namespace zuv::json;
    return enumeration<ReviewStatus>("ReviewStatus", choice("review", ReviewStatus::review),
                                     choice("published", ReviewStatus::published),
                                     choice("rejected", ReviewStatus::rejected),
                                     choice("unknown", ReviewStatus::unknown));
}

struct UpdatePost {
    std::string id;   // empty when the site gave none
    std::string body; // as sent
};

constexpr auto json_schema(json::tag<UpdatePost>) {
    using namespace zuv::json;
    return record<UpdatePost>("UpdatePost", defaulted("id", &UpdatePost::id),
                              defaulted("body", &UpdatePost::body));
}

struct UpdateRow {
    std::string skill;               // a skill key, as sent
    std::string title;               // empty when none
    std::string version;             // as sent, never blank
    std::optional<std::int64_t> at;  // ms since 1970
    std::optional<std::string> note; // as sent; none when blank
    bool automatic = false;          // shared by the program, not announced by hand
    std::optional<MeasureState> measure;
    std::optional<std::int64_t> measuredAt; // ms since 1970
    std::optional<double> before;           // the previous version's score
    std::optional<double> after;            // this version's score
    std::optional<UpdatePost> post;
    std::optional<ReviewStatus> status; // only in the user's own rows; left out of the others
};

constexpr auto json_schema(json::tag<UpdateRow>) {
    using namespace zuv::json;
    using R = UpdateRow;
    return record<R>("UpdateRow", defaulted("skill", &R::skill), defaulted("title", &R::title),
                     defaulted("version", &R::version), defaulted("at", &R::at),
                     defaulted("note", &R::note), defaulted("auto", &R::automatic),
                     defaulted("measure", &R::measure), defaulted("measuredAt", &R::measuredAt),
                     defaulted("before", &R::before), defaulted("after", &R::after),
                     defaulted("post", &R::post), optional("status", &R::status).omit_if_absent());
}

// The object's value of `key` as text: a string's content, a number as a JSON writer writes
// it ("3", "1.5", "2.0"); none for any other value and for an absent key.
[[nodiscard]] std::optional<std::string> read_reply_text(const nlohmann::json& object,
                                                         std::string_view key);

// A site time in ms: a positive finite number, below 10^12 taken as seconds, truncated and
// kept within the 64-bit range; none for anything else.
[[nodiscard]] std::optional<std::int64_t> read_site_time(const nlohmann::json& value);

// The object's "status": none when absent; "inceleme", "yayinda" and "red" (exactly) as
// review, published and rejected; any other value unknown.
[[nodiscard]] std::optional<ReviewStatus> map_review_status(const nlohmann::json& object);

// One row of the reply's "items", or none when it is left out.
[[nodiscard]] std::optional<UpdateRow> build_update_row(const nlohmann::json& row,
                                                        bool with_status);

// The usable rows of the reply's "items" in their order; none when it is not an array.
[[nodiscard]] std::vector<UpdateRow> collect_update_rows(const nlohmann::json& reply,
                                                         bool with_status);

} // namespace zuv::site::support
