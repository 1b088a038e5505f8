#pragma once
// A need: one short search term for part of a project's work, with a reason and the kind of
// tool that would help. Needs come from an agent's answer, from the project's manifests and
// from the user, and all of them pass normalize_need (normalize_need.hpp) before use.

#include <cstddef>
#include <string>

#include "json/schema.hpp"

namespace zuv::find_skill {

struct Need {
    std::string q;    // the search term
    std::string why;  // one sentence; may be empty
    std::string type; // "skill", "mcp" or "any" once normalized

    bool operator==(const Need&) const = default;
};

// No list of needs holds more after normalization.
inline constexpr std::size_t max_needs = 5;

// Read from {"q", "why", "type"} (other keys ignored; `q` required; a present key must hold a
// string) or from an array of one to three strings in that order. Written as an object in
// that order, without `why` when it is empty.
constexpr auto json_schema(json::tag<Need>) {
    using json::defaulted;
    using json::required;
    return json::record<Need>("Need", required("q", &Need::q),
                              defaulted("why", &Need::why).omit_if_empty(),
                              defaulted("type", &Need::type))
        .allow_array();
}

} // namespace zuv::find_skill
