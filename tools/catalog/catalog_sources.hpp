#pragma once
// The public source records the catalogue archive is made from: skills found in GitHub
// repositories at pinned revisions, skills of the skills registry and MCP servers gathered
// from the MCP registry and the public server lists.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zuv::catalog_tool {

struct GithubSkill {
    std::string repo;      // owner/name as GitHub spells it
    std::string revision;  // the commit the skill was read at
    std::string path;      // of the SKILL.md file
    std::string directory; // the folder holding it
    std::string name;
    std::string description;
    std::optional<std::string> license; // an SPDX id
    std::optional<std::uint64_t> stars;
};

struct RegistrySkill {
    std::string owner;
    std::string slug;
    std::string name;
    std::string description;
};

struct McpServer {
    std::optional<std::string> registry_name; // namespace/name in the MCP registry
    std::optional<std::string> repo;          // owner/name on GitHub
    std::optional<std::string> repo_path;     // the server's folder in a shared repository
    std::string title;
    std::string description;
    std::vector<std::string> categories; // as the lists name them, first one first
    std::optional<std::string> remote;   // the first https endpoint
    std::optional<std::string> package_version;
    std::optional<std::string> homepage;
    std::vector<std::string> sources; // the lists that mention it, in merge order
};

struct Sources {
    std::vector<GithubSkill> github_skills;
    std::vector<RegistrySkill> registry_skills;
    std::vector<McpServer> mcp_servers;
};

// Reads github-skills.json, clawhub-skills.json and mcp-servers.json from the folder.
std::expected<Sources, std::string> read_sources(const std::filesystem::path& folder);

} // namespace zuv::catalog_tool
