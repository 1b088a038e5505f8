/*
 * Builds the address of a find request: the needs are joined into one text that is form-encoded as
 * a single parameter, and the agent follows only when its id is listed.
 */
#include "find_skill/lookup/lookup_query.hpp"

#include <algorithm>

#include "text/form_encoding.hpp"

namespace zuv::find_skill {
std::string find_lookup_query(std::string_view site, std::span<const Need> needs,
                              const std::optional<std::string>& agent) {
    std::string joined;
    for (const Need& need : needs) {
        if (!joined.empty()) {
            joined += ';';
        }
        // Normalized terms hold neither ':' nor ';', so the separators stay unambiguous; "pdf" of
        // type "mcp" gives "pdf:mcp".
        joined += need.q + ":" + need.type;
    }
    std::string url = std::string(site) + "/api/find?needs=";
    text::append_form_encoded(url, joined);
    if (agent && std::ranges::find(lookup_agent_ids, *agent) != lookup_agent_ids.end()) {
        url += "&agent=";
        text::append_form_encoded(url, *agent);
    }
    return url;
}

} // namespace zuv::find_skill
