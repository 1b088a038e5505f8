/*
 * Turns an Agent into JSON text after testing its paths, so that bytes which are not UTF-8 give an
 * error value and never reach the JSON writer.
 */
#include "agents/agent.hpp"

#include <array>

#include "json/record.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::agents {
namespace {

constexpr char non_unicode_path_text[] = "path contains invalid UTF-8 characters";

bool paths_are_text(const Agent& agent) {
    const std::array paths = {&agent.root, &agent.skills, &agent.config};
    for (const std::filesystem::path* path : paths) {
        if (!text::is_well_formed_utf8(path->native())) {
            return false;
        }
    }
    // A missing binary passes, since it is written as null and has no bytes to test.
    return !agent.binary || text::is_well_formed_utf8(agent.binary->native());
}

} // namespace

std::expected<json::RawValue, std::string> agent_json(const Agent& agent) {
    if (!paths_are_text(agent)) {
        return std::unexpected(non_unicode_path_text);
    }
    return json::to_raw_value(agent);
}

} // namespace zuv::agents
