#pragma once
// Answers that catalogue tests give the fake site's catalogue in place of its fixture: a
// listing page of rows and the counts, each kept for every later request.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_site/fake_site.hpp"

namespace zuv::testing {

// Every later answer of "/api/catalog".
inline void answer_listing(FakeSite& site, std::string body, int status = 200) {
    site.force("/api/catalog", {.status = status, .body = std::move(body)}, every_answer);
}

// Every later answer of "/api/catalog/alanlar".
inline void answer_counts(FakeSite& site, std::string body, int status = 200) {
    site.force("/api/catalog/alanlar", {.status = status, .body = std::move(body)}, every_answer);
}

// A listing answer of page `page` holding `rows` (JSON objects).
inline std::string listing_body(std::uint64_t page, bool more,
                                const std::vector<nlohmann::json>& rows,
                                std::optional<std::uint64_t> total = std::nullopt) {
    nlohmann::json body = {{"page", page}, {"more", more}, {"items", rows}};
    if (total) {
        body["total"] = *total;
    }
    return body.dump();
}

inline nlohmann::json row(const std::string& slug, const std::string& title,
                          nlohmann::json extra = nlohmann::json::object()) {
    extra["slug"] = slug;
    extra["title"] = title;
    if (!extra.contains("type")) {
        extra["type"] = "skill";
    }
    return extra;
}

} // namespace zuv::testing
