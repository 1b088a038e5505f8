#pragma once
// The records of the leaderboard read: the command's query, the site's reply as it is read
// strictly (a repeated key, a fraction, a number out of range or a text where a number belongs
// refuses the whole reply) and the page the command answers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/flat_map.hpp"
#include "json/schema.hpp"

namespace zuv::benchmark {

// Which view of the board is asked for: the whole board when search and agent are both
// empty, else one page of the site's library search.
struct BenchmarkQuery {
    std::string search;
    std::string agent;
    std::uint64_t page = 1;
};

constexpr auto json_schema(json::tag<BenchmarkQuery>) {
    using namespace zuv::json;
    return record<BenchmarkQuery>("BenchmarkQuery", defaulted("search", &BenchmarkQuery::search),
                                  defaulted("agent", &BenchmarkQuery::agent),
                                  defaulted("page", &BenchmarkQuery::page))
        .allow_array();
}

struct BenchmarkAgent {
    std::string key;
    std::string name;
};

constexpr auto json_schema(json::tag<BenchmarkAgent>) {
    using namespace zuv::json;
    return record<BenchmarkAgent>("BenchmarkAgent", required("key", &BenchmarkAgent::key),
                                  required("name", &BenchmarkAgent::name));
}

// One ranked tool; every other key of the site's row (its `source`) is dropped.
struct BenchmarkRow {
    std::string id;
    std::string title;
    std::string href;
    std::string kind;
    std::uint8_t power = 0;
    std::optional<std::int64_t> change; // over 7 days, in points; none when the site has none
    json::FlatMap<std::uint8_t> scores; // agent key to score, in key order
};

constexpr auto json_schema(json::tag<BenchmarkRow>) {
    using namespace zuv::json;
    return record<BenchmarkRow>(
        "BenchmarkRow", required("id", &BenchmarkRow::id), required("title", &BenchmarkRow::title),
        required("href", &BenchmarkRow::href), required("kind", &BenchmarkRow::kind),
        required("power", &BenchmarkRow::power), optional("change", &BenchmarkRow::change),
        required("scores", &BenchmarkRow::scores));
}

// The site's reply; both lists are read whenever they are present.
struct BenchmarkResponse {
    std::optional<std::uint64_t> at;
    std::vector<BenchmarkAgent> agents;
    std::optional<std::vector<BenchmarkRow>> board;
    std::optional<std::vector<BenchmarkRow>> items;
};

constexpr auto json_schema(json::tag<BenchmarkResponse>) {
    using namespace zuv::json;
    return record<BenchmarkResponse>("BenchmarkResponse", optional("at", &BenchmarkResponse::at),
                                     defaulted("agents", &BenchmarkResponse::agents),
                                     optional("board", &BenchmarkResponse::board),
                                     optional("items", &BenchmarkResponse::items));
}

// The answer of read_benchmark: `updatedAt` is the reply's `at` as the site sent it.
struct BenchmarkPage {
    std::optional<std::uint64_t> updatedAt;
    std::vector<BenchmarkAgent> agents;
    std::vector<BenchmarkRow> rows;
    bool more = false;
};

constexpr auto json_schema(json::tag<BenchmarkPage>) {
    using namespace zuv::json;
    return record<BenchmarkPage>("BenchmarkPage", required("updatedAt", &BenchmarkPage::updatedAt),
                                 required("agents", &BenchmarkPage::agents),
                                 required("rows", &BenchmarkPage::rows),
                                 required("more", &BenchmarkPage::more));
}

} // namespace zuv::benchmark
