#pragma once
// One visit of a community page as the visit command takes it (where the visitor came from,
// the tabs opened, the clicks by page element) and the body it sends, made of the site's fixed
// words only: {"clicks": {word: 1 to 20}, "s": source word, "tabs": [tab words]}, its keys and
// click words in ascending order, at most 181 bytes.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/schema.hpp"

namespace zuv::site::communities {

// An object, or an array of at most the three fields in order.
struct Visit {
    std::optional<std::string> source;
    std::vector<std::string> tabs;
    std::map<std::string, std::int64_t> clicks;
};

constexpr auto json_schema(json::tag<Visit>) {
    using namespace zuv::json;
    return record<Visit>("Visit", optional("source", &Visit::source),
                         defaulted("tabs", &Visit::tabs), defaulted("clicks", &Visit::clicks))
        .allow_array();
}

// The source when it is one of the source words exactly, else "dogrudan"; the tab words in the
// order first met, each once; the click words with a count above 0, held to 20. Every other
// word is dropped.
[[nodiscard]] nlohmann::json build_visit_body(const Visit& visit);

} // namespace zuv::site::communities
