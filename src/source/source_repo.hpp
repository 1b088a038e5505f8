#pragma once
// The GitHub side of one catalogue item, derived once per call and handed to every repository
// section.

#include <optional>
#include <string>

namespace zuv::source {

struct SourceRepo {
    std::string repo;                  // "owner/name"
    std::string folder;                // the skill folder, no "/" at either end; empty: the root
    std::optional<std::string> pinned; // the recipe's revision when it is a full commit id
};

} // namespace zuv::source
