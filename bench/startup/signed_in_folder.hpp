#pragma once
// A data folder signed in against the fake site, as a user who signed up and confirmed the
// address leaves it: the account made over the site's API, its session and user stored by the
// program's own site client in the sealed session file, under a key file of the configuration
// folder (never the user's own key store).

#include <expected>
#include <filesystem>
#include <string>

#include "support/fake_site/fake_site.hpp"

namespace zuv::bench {

// `data_home` and `config_home` are the program's XDG_DATA_HOME and XDG_CONFIG_HOME.
[[nodiscard]] std::expected<void, std::string>
sign_in_folder(testing::FakeSite& site, const std::filesystem::path& data_home,
               const std::filesystem::path& config_home);

} // namespace zuv::bench
