#include "find_skill/lookup/lookup_query.hpp"

#include <algorithm>

namespace zuv::find_skill {
namespace {

bool kept_as_is(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte >= '0' && byte <= '9') || byte == '*' || byte == '-' || byte == '.' || byte == '_';
}

} // namespace

std::string form_encode(std::string_view text) {
    constexpr std::string_view hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (kept_as_is(byte)) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[byte >> 4U];
            out += hex[byte & 0x0FU];
        }
    }
    return out;
}

std::string find_lookup_query(std::string_view site, std::span<const Need> needs,
                              const std::optional<std::string>& agent) {
    std::string joined;
    for (const Need& need : needs) {
        if (!joined.empty()) {
            joined += ';';
        }
        joined += need.q + ":" + need.type;
    }
    std::string url = std::string(site) + "/api/find?needs=" + form_encode(joined);
    if (agent && std::ranges::find(lookup_agent_ids, *agent) != lookup_agent_ids.end()) {
        url += "&agent=" + form_encode(*agent);
    }
    return url;
}

} // namespace zuv::find_skill
