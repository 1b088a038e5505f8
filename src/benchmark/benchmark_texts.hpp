#pragma once
// The failure texts of the benchmark reads, and the address of the site's benchmark resource.

#include <string_view>

namespace zuv::benchmark {

inline constexpr std::string_view invalid_benchmark_page_text = "Invalid benchmark page.";
inline constexpr std::string_view invalid_benchmark_response_text = "Invalid benchmark response.";

// After the site's API host.
inline constexpr std::string_view benchmark_path = "/api/benchmark";
inline constexpr std::string_view json_accept = "application/json";

} // namespace zuv::benchmark
