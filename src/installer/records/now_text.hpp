#pragma once
// The timestamps of install records, history entries and the journal: RFC 3339 in UTC.

#include <chrono>
#include <string>

namespace zuv::installer {

// "YYYY-MM-DDTHH:MM:SS", then a point and the fraction of the second without its trailing
// zeros only when the fraction is not zero, then "Z".
std::string utc_timestamp_text(std::chrono::system_clock::time_point moment);

// The current time of the system's real-time clock, in that form.
std::string now_text();

} // namespace zuv::installer
