/*
 * Fetches the benchmark address without a query and passes the parsed object on whole, stopping at
 * the first step that fails.
 */
#include "benchmark/market_read.hpp"

#include <utility>

#include "base/try.hpp"
#include "benchmark/benchmark_texts.hpp"
#include "catalog/live/live_fetch.hpp"
#include "json/document.hpp"
#include "url/url.hpp"

namespace zuv::benchmark {

std::expected<nlohmann::json, std::string> read_market(std::string_view body) {
    // Strict reading still applies to the syntax; only repeated keys are let through, so
    // {"a":1,"a":2} reads as a = 2.
    auto value = json::parse_value(body, json::strict(), json::RepeatedKeys::keep_last);
    if (!value) {
        return std::unexpected(value.error().to_string());
    }
    if (!value->is_object()) {
        return std::unexpected(std::string(invalid_benchmark_response_text));
    }
    // Moving hands the parsed tree over; returning `*value` plainly would copy the whole document.
    return std::move(*value);
}

std::expected<nlohmann::json, std::string> fetch_benchmark_market(const catalog::LiveCatalog& live,
                                                                  std::string_view site) {
    const url::Url address =
        ZUV_TRY(url::parse_url(std::string(site) + std::string(benchmark_path)));
    const std::string body =
        ZUV_TRY(catalog::fetch_live_resource(live, address.serialize(), json_accept));
    return read_market(body);
}

} // namespace zuv::benchmark
