// The Find Skill routes: "api/find" with `needs` ("q:type;q:type", `agent` optional) answers the
// suggestions of the catalogue fixture whose title or description holds a term (without regard
// to ASCII case); without `needs` it answers the find prompt record; "find/SKILL.md" is the find
// skill document.

#include <string>
#include <vector>

#include "support/fake_site/areas/catalog_fixture.hpp"
#include "support/fake_site/areas/find_texts.hpp"
#include "support/fake_site/areas/site_text.hpp"
#include "support/fake_site/site_areas.hpp"

namespace zuv::testing::fake_site {
namespace {

// Empty parts are kept, so "a;;b" gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string> find_split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // The minimum turns npos into the text's end; `start` then becomes size() + 1, which ends
        // the loop after the last part.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

SiteReply find_answer_lookup(const std::string& needs_text) {
    nlohmann::json needs = nlohmann::json::array();
    nlohmann::json items = nlohmann::json::array();
    for (const std::string& pair : find_split(needs_text, ';')) {
        // The last colon divides the pair, so a term may hold colons itself: "a:b:c" gives the
        // term "a:b" and the type "c".
        const std::size_t colon = pair.rfind(':');
        // One bad pair refuses the whole request, and a trailing ';' counts as one because it
        // leaves an empty part. An empty type, as in "pdf:", passes.
        if (colon == std::string::npos || colon == 0) {
            return error_reply(400, "needs");
        }
        const std::string q = pair.substr(0, colon);
        // The need is appended only after the catalogue loop, so the present size is the position
        // it will take, which `fits` refers to.
        const std::size_t index = needs.size();
        std::uint64_t count = 0;
        for (const CatalogEntry& entry : catalog_fixture()) {
            const std::string text = ascii_lower(entry.row.value("title", "") + " " +
                                                 entry.row.value("description", ""));
            if (text.find(ascii_lower(q)) == std::string::npos) {
                continue;
            }
            ++count;
            // An entry that matches two needs is listed twice, each copy with its own single index
            // in `fits`.
            nlohmann::json item = entry.row;
            item["fits"] = nlohmann::json::array({index});
            items.push_back(std::move(item));
        }
        // The type is only echoed back; it plays no part in the matching.
        needs.push_back({{"q", q},
                         {"type", pair.substr(colon + 1)},
                         {"count", count},
                         {"partial", false},
                         {"why", "the site's own reason"}});
    }
    return json_reply({{"needs", needs}, {"items", items}});
}

// The presence of `needs` decides, not its value: an empty one goes to the lookup and is answered
// with 400.
SiteReply find_reply(SiteStore&, const SiteRequest& request) {
    const auto needs = request.query.find("needs");
    if (needs == request.query.end()) {
        return json_reply({{"prompt", fake_find_prompt}});
    }
    return find_answer_lookup(needs->second);
}

SiteReply find_skill_document(SiteStore&, const SiteRequest&) {
    return SiteReply{.status = 200,
                     .headers = {},
                     .body = std::string(fake_find_skill_document),
                     .content_type = "text/markdown"};
}

constexpr Route find_routes_table[] = {
    {"GET", "/api/find", &find_reply},
    {"GET", "/find/SKILL.md", &find_skill_document},
};

} // namespace

RouteTable find_routes() {
    return find_routes_table;
}

} // namespace zuv::testing::fake_site
