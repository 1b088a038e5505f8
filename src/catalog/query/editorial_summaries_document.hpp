#pragma once
// The embedded editorial summaries: one JSON object from a repository to an object from a
// skill name to a one-sentence Turkish summary.

#include <string_view>

namespace zuv::catalog {

std::string_view editorial_summaries_document();

} // namespace zuv::catalog
