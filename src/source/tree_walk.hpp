#pragma once
// Proof that a path names a regular file of the repository at a revision, through plain folders
// only: the revision's commit gives the root tree, and each component is looked up in the tree
// of the one before (one request per tree, not recursive). Links, submodules, a file where a
// folder must be, a folder at the end and a truncated tree are refused.

#include <expected>
#include <string>
#include <string_view>

#include "source/source_client.hpp"

namespace zuv::source {

// The most components a path may have.
inline constexpr std::size_t max_tree_components = 32;

// Nothing on success; the Turkish text of the first failure, a fetch's own text included. The
// repository and the revision (40 hexadecimal digits) are checked by the caller.
[[nodiscard]] std::expected<void, std::string> verify_tree_path(const SourceClient& client,
                                                                std::string_view repo,
                                                                std::string_view path,
                                                                std::string_view revision);

} // namespace zuv::source
