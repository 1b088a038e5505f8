#pragma once
// The answer of `find_agents`: which agents the Find Skill screen can offer. The seven agents
// with a drivable command line are probed at once, each on a thread of its own; the eight
// others are only looked up on PATH.

#include <filesystem>
#include <string>
#include <vector>

#include "json/schema.hpp"

namespace zuv::find_skill {

struct FindAgent {
    std::string id;
    std::string name;
    bool ready = false;     // a launch was found and its help lists every required flag
    bool resume = false;    // ready, and every resume flag is listed
    bool installed = false; // one of its command names is on PATH

    bool operator==(const FindAgent&) const = default;
};

constexpr auto json_schema(json::tag<FindAgent>) {
    using json::required;
    return json::record<FindAgent>(
        "FindAgent", required("id", &FindAgent::id), required("name", &FindAgent::name),
        required("ready", &FindAgent::ready), required("resume", &FindAgent::resume),
        required("installed", &FindAgent::installed));
}

// The drivable agents in table order, then the looked-up ones in table order. In diagnostics
// mode nothing is looked up or started and every flag is false. The help probes run in `home`.
std::vector<FindAgent> list_find_agents(const std::filesystem::path& home, bool diagnostics);

// One entry per drivable agent, in table order whatever order the probes end in; a probe that
// fails unexpectedly (an exception on its thread) leaves only its own agent out.
std::vector<FindAgent> probe_cli_agents(const std::filesystem::path& home, bool diagnostics);

} // namespace zuv::find_skill
