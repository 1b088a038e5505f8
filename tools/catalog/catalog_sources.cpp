/*
 * Loads three JSON arrays from a folder and turns their records into typed structs. read_sources
 * first reads all the files through read_array, then hands each array to its own converter, which
 * pulls out fields with text_of, required_text and texts_of. Reading is all or nothing: one
 * unreadable file or one record without a required text makes the whole call fail with a message.
 * Optional fields of the wrong type are treated as absent instead.
 */
#include "catalog_sources.hpp"

#include <nlohmann/json.hpp>

#include "json/document.hpp"
#include "list_links.hpp"
#include "platform/bounded_read.hpp"

namespace zuv::catalog_tool {
namespace {

using Json = nlohmann::json;

// Errors are prefixed with the file's path, as the caller handles several files. The size limit is
// 64 MiB, and an empty array is valid: it simply gives no records.
std::expected<Json, std::string> read_array(const std::filesystem::path& file) {
    constexpr std::size_t limit = 64 * 1024 * 1024;
    const auto text = platform::read_file_bounded(file, limit);
    if (!text) {
        return std::unexpected(file.string() + ": " + text.error().message());
    }
    auto value = json::parse_value(*text);
    if (!value) {
        return std::unexpected(file.string() + ": " + value.error().to_string());
    }
    if (!value->is_array()) {
        return std::unexpected(file.string() + ": not a JSON array");
    }
    return std::move(*value);
}

// A null, a number or another non-string value counts as absent, while an empty string counts as
// present.
std::optional<std::string> text_of(const Json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_string()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

// Clears ok on an absent text but never sets it again, so a converter can read all its fields in a
// row and test ok once. The "" returned then is only a filler, as the record is refused.
std::string required_text(const Json& record, const char* key, bool& ok) {
    auto text = text_of(record, key);
    ok = ok && text.has_value();
    return text.value_or("");
}

// Elements that are not strings are skipped, and a value that is not an array gives an empty list.
std::vector<std::string> texts_of(const Json& record, const char* key) {
    std::vector<std::string> texts;
    const auto it = record.find(key);
    if (it != record.end() && it->is_array()) {
        for (const Json& element : *it) {
            if (element.is_string()) {
                texts.push_back(element.get<std::string>());
            }
        }
    }
    return texts;
}

std::expected<std::vector<GithubSkill>, std::string> github_skills(const Json& records) {
    std::vector<GithubSkill> skills;
    for (const Json& record : records) {
        // A record that is not an object goes straight to the error below without a field being
        // read.
        bool ok = record.is_object();
        GithubSkill skill;
        if (ok) {
            skill.repo = required_text(record, "repo", ok);
            skill.revision = required_text(record, "revision", ok);
            skill.path = required_text(record, "path", ok);
            skill.directory = required_text(record, "directory", ok);
            skill.name = required_text(record, "name", ok);
            skill.description = required_text(record, "description", ok);
            skill.license = text_of(record, "license");
            // A negative, fractional or quoted number leaves stars unset rather than failing the
            // record.
            if (const auto it = record.find("stars");
                it != record.end() && it->is_number_unsigned()) {
                skill.stars = it->get<std::uint64_t>();
            }
        }
        if (!ok) {
            // The message carries the whole record, since it has no index by which to find it.
            return std::unexpected("github-skills.json: a record lacks a required text: " +
                                   record.dump());
        }
        skills.push_back(std::move(skill));
    }
    return skills;
}

std::expected<std::vector<RegistrySkill>, std::string> registry_skills(const Json& records) {
    std::vector<RegistrySkill> skills;
    for (const Json& record : records) {
        bool ok = record.is_object();
        RegistrySkill skill;
        if (ok) {
            skill.owner = required_text(record, "owner", ok);
            skill.slug = required_text(record, "slug", ok);
            skill.name = required_text(record, "name", ok);
            skill.description = required_text(record, "description", ok);
        }
        if (!ok) {
            return std::unexpected("clawhub-skills.json: a record lacks a required text: " +
                                   record.dump());
        }
        skills.push_back(std::move(skill));
    }
    return skills;
}

std::expected<std::vector<McpServer>, std::string> mcp_servers(const Json& records) {
    std::vector<McpServer> servers;
    for (const Json& record : records) {
        bool ok = record.is_object();
        McpServer server;
        if (ok) {
            // The title is the one text a server must have; its name, repo and links may all be
            // absent.
            server.title = required_text(record, "title", ok);
            server.registry_name = text_of(record, "name");
            server.repo = text_of(record, "repo");
            server.repo_path = text_of(record, "repoPath");
            server.description = text_of(record, "description").value_or("");
            server.categories = texts_of(record, "categories");
            // The single "category" is a fallback: it is used only when "categories" gave no text,
            // so the two are never mixed.
            if (server.categories.empty()) {
                if (auto category = text_of(record, "category")) {
                    server.categories.push_back(std::move(*category));
                }
            }
            server.remote = text_of(record, "remote");
            if (const auto it = record.find("package"); it != record.end() && it->is_object()) {
                server.package_version = text_of(*it, "version");
            }
            server.homepage = text_of(record, "homepage");
            server.sources = texts_of(record, "sources");
            // Has to run after homepage and description are set, because it reads and rewrites
            // both.
            mend_cut_list_link(server);
        }
        if (!ok) {
            return std::unexpected("mcp-servers.json: a record lacks its title: " + record.dump());
        }
        servers.push_back(std::move(server));
    }
    return servers;
}

} // namespace

std::expected<Sources, std::string> read_sources(const std::filesystem::path& folder) {
    auto github = read_array(folder / "github-skills.json");
    auto registry = read_array(folder / "clawhub-skills.json");
    auto mcp = read_array(folder / "mcp-servers.json");
    if (!github || !registry || !mcp) {
        // If several files fail, only the first failure in the order GitHub, registry, MCP is
        // reported; the converters below report in the same order.
        return std::unexpected(!github     ? github.error()
                               : !registry ? registry.error()
                                           : mcp.error());
    }
    Sources sources;
    auto skills = github_skills(*github);
    auto listed = registry_skills(*registry);
    auto servers = mcp_servers(*mcp);
    if (!skills || !listed || !servers) {
        return std::unexpected(!skills   ? skills.error()
                               : !listed ? listed.error()
                                         : servers.error());
    }
    sources.github_skills = std::move(*skills);
    sources.registry_skills = std::move(*listed);
    sources.mcp_servers = std::move(*servers);
    return sources;
}

} // namespace zuv::catalog_tool
