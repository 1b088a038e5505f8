#pragma once
// The publishing commands of the site (free and paid submissions, the seller's own products,
// the seller account and earnings), bound to the command table.

#include <string_view>

#include "dispatch/command_bindings.hpp"

namespace zuv::site::commands {

// `github_web` is GitHub's web site (PeerConfig::githubWeb): a free submission's repository
// link may begin with "https://", its host and "/".
void bind_publishing_commands(dispatch::CommandBindings& bindings, std::string_view github_web);

} // namespace zuv::site::commands
