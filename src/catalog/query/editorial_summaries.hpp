#pragma once
// Short Turkish summaries of some skills, matched by the item's `repo` and then its `name`
// exactly. Built on first use from the embedded document (data/editorial-summaries.json: one
// JSON object from a repository to an object from a skill name to a one-sentence summary, the
// same file the interface reads) and never changed afterwards.

#include <string_view>

namespace zuv::catalog {

// The summary of the skill, or the empty text when it has none.
std::string_view editorial_summary(std::string_view repo, std::string_view name);

} // namespace zuv::catalog
