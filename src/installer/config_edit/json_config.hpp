#pragma once
// The editing document of an agent's JSON-format configuration file, read as its agent reads
// it: OpenCode's JSON with comments with every relaxation of the reader (comments, trailing and
// missing commas, single quotes, unquoted keys, ...), every other format as strict JSON, which
// its edits keep strict.

#include <expected>
#include <string_view>

#include "agents/agent.hpp"
#include "json/edit/jsonc_document.hpp"

namespace zuv::installer {

// A text that is empty or holds only Unicode white space is edited as "{}" and a line feed.
// Error: the reader's, unchanged.
[[nodiscard]] std::expected<json::JsoncDocument, json::Error>
open_json_config(agents::AgentFormat format, std::string_view text);

} // namespace zuv::installer
