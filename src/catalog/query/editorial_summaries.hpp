#pragma once
// Short Turkish summaries of some skills, matched by the item's `repo` and then its `name`
// exactly. Built from the embedded document on first use and never changed afterwards.

#include <string_view>

namespace zuv::catalog {

// The summary of the skill, or the empty text when it has none.
std::string_view editorial_summary(std::string_view repo, std::string_view name);

} // namespace zuv::catalog
