#pragma once
// The needs a project's own files name, for when no agent is asked or its answer is of no use:
// the dependency manifests and compose files at the top of the folder, mapped through fixed
// lists. Never fails and writes nothing; a manifest that is missing, too large, linked,
// unreadable or malformed is passed over.

#include <filesystem>
#include <vector>

#include "find_skill/needs/need.hpp"

namespace zuv::find_skill {

// At most max_needs normalized needs: the compose files' first, then the dependency list's in
// its order. Reads only files directly inside `folder` (checked by the caller), each at most
// manifest_limit bytes.
std::vector<Need> scan_project_dependencies(const std::filesystem::path& folder);

} // namespace zuv::find_skill
