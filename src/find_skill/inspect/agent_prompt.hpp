#pragma once
// What Find Skill asks an agent, and the arguments it starts each drivable agent with.

#include <string>
#include <string_view>
#include <vector>

#include "http/client.hpp"

namespace zuv::find_skill {

// The prompt used when neither the find skill nor the site's prompt can be.
extern const std::string_view builtin_find_prompt;

// The site's prompt ("/api/find" without a query: {"prompt": text}) when a 2xx answer of at
// most 24,576 bytes gives a text of at most 8,192 bytes that is not blank and does not begin,
// after white space, with "-" (it becomes one argument of the agent's command line, where it
// would be read as an option); the built-in prompt otherwise.
std::string fetch_find_prompt(const http::HttpClient& client, const std::string& site);

// The site's prompt record's text, when it may be used (the rules above, without the fetch).
bool is_usable_site_prompt(std::string_view prompt);

struct FindAgentCall {
    std::string_view agent_id; // one of the drivable agents
    std::string prompt;
    std::string folder; // as the user gave it
    bool resume = false;
    bool sandbox = false; // the agent's help lists "--sandbox"
};

// The complete argument list (after the launch's script), by agent.
std::vector<std::string> find_agent_arguments(const FindAgentCall& call);

} // namespace zuv::find_skill
