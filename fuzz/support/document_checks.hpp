#pragma once
// The byte spans of a document tree, in either mode: every node's span read alone gives the
// node, elements lie inside their arrays, a member spans its key and value, its key span reads
// as its key (quoted in either quote, or a bare word in relaxed mode), and a comma noted after a
// member is a comma after it (with only white space between, in strict mode).

#include <string_view>

#include "json/document.hpp"

namespace zuv::fuzz {

void check_node_spans(std::string_view text, const json::Node& node, json::ParseOptions options);

} // namespace zuv::fuzz
