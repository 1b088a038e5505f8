#pragma once
// The progress of a download as the page sees it: "app-update-progress" with the bytes so far
// and the announced total, at most one event per 131,072 bytes received, plus one when the
// announced total is reached.

#include <cstdint>
#include <optional>
#include <string>

#include "json/schema.hpp"

namespace zuv::app_update {

inline constexpr char progress_event[] = "app-update-progress";
inline constexpr std::uint64_t progress_step = 131072;

struct UpdateProgress {
    std::string version;
    std::uint64_t downloaded = 0;
    std::optional<std::uint64_t> total{}; // the Content-Length, when one was readable

    bool operator==(const UpdateProgress&) const = default;
};

constexpr auto json_schema(json::tag<UpdateProgress>) {
    using namespace json;
    return record<UpdateProgress>("UpdateProgress", required("version", &UpdateProgress::version),
                                  required("downloaded", &UpdateProgress::downloaded),
                                  defaulted("total", &UpdateProgress::total));
}

// Counts the pieces of one download and says when an event is due.
class ProgressCounter {
public:
    explicit ProgressCounter(std::string version) : version_(std::move(version)) {}

    // The event due after a piece of `size` bytes, or none.
    [[nodiscard]] std::optional<UpdateProgress> add(std::uint64_t size,
                                                    std::optional<std::uint64_t> total);

    std::uint64_t received() const { return received_; }

private:
    std::string version_;
    std::uint64_t received_ = 0;
    std::uint64_t at_last_event_ = 0;
};

} // namespace zuv::app_update
