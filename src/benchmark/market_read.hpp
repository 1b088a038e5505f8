#pragma once
// benchmark_market's work: the site's whole benchmark overview, read as any JSON value and
// passed on when it is an object. The program does not look inside it; the interface does.

#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "catalog/forward.hpp"

namespace zuv::benchmark {

// The body as the market object: the JSON reader's text when it is not JSON (a key that an
// object repeats keeps its last value), "Invalid benchmark response." for JSON that is no
// object.
[[nodiscard]] std::expected<nlohmann::json, std::string> read_market(std::string_view body);

// The market of the site at `site`; fails with the address's, the fetch's or the reply's text.
[[nodiscard]] std::expected<nlohmann::json, std::string>
fetch_benchmark_market(const catalog::LiveCatalog& live, std::string_view site);

} // namespace zuv::benchmark
