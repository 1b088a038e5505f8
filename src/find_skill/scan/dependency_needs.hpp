#pragma once
// The two fixed lists that turn what a project declares into needs: dependency names (npm,
// Python, Rust and Go modules) and the images of compose services.

#include <optional>
#include <string_view>
#include <vector>

#include "find_skill/needs/need.hpp"
#include "find_skill/scan/manifest_readers.hpp"

namespace zuv::find_skill {

// For each row of the dependency list, in its order, whose name is in `names`: its need,
// with an empty reason. Rows that share a need text append it again.
void append_dependency_needs(const DependencyNames& names, std::vector<Need>& needs);

// The need text of a service image (compared exactly), always of type "mcp", or none.
std::optional<std::string_view> compose_image_need(std::string_view image);

} // namespace zuv::find_skill
