#pragma once
// The three ways of install_item_body, each from the started record to its commit.

#include <expected>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "agents/agent.hpp"
#include "catalog/item.hpp"
#include "installer/recipes/install_item_body.hpp"

namespace zuv::installer {

struct InstallWay {
    storage::Workspace& workspace;
    const InstallServices& services;
    const catalog::Item& item;
    const nlohmann::json& recipe;
    const agents::Agent& agent;
    const ProgressReporter& reporter;
    const std::optional<std::string>& replaces; // a repair's old record, dropped by the commit
};

// "path contains invalid UTF-8 characters" for a path that state.json cannot hold.
[[nodiscard]] std::expected<void, std::string> check_record_path(const std::filesystem::path& path);

[[nodiscard]] std::expected<void, std::string> install_registry_skill(const InstallWay& way,
                                                                      storage::Installed& record);
[[nodiscard]] std::expected<void, std::string>
install_repo_skill(const InstallWay& way, storage::Installed& record, std::optional<bool> verified);
[[nodiscard]] std::expected<void, std::string> install_mcp_server(const InstallWay& way,
                                                                  storage::Installed& record);

} // namespace zuv::installer
