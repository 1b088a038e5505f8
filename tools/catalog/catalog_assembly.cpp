/*
 * Builds the catalogue's item list from parsed source records. assemble_catalog drives one
 * Assembler over the GitHub skills, then the registry skills, then the servers; its add methods
 * turn a record into an Item with id, page, tags, category and, where possible, an install recipe,
 * and file it into one of several groups. The add methods share one set of claimed ids, so the
 * first record with an id wins and a later one ends up as a note. The groups are joined in their
 * final order once everything is added.
 */
#include "catalog_assembly.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <set>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "storage/relative_path.hpp"
#include "catalog/catalog_ids.hpp"
#include "catalog/skill_names.hpp"
#include "topics.hpp"

namespace zuv::catalog_tool {
namespace {

using catalog::Item;

constexpr std::string_view archive_source = "ZUV skills yerel katalog arşivi";
constexpr std::size_t max_tags = 5;
constexpr std::size_t max_skill_folder_segments = 5;

// The skills shown first: all of one repository, the starting points of the catalogue.
constexpr std::string_view featured_repo = "anthropics/skills";
constexpr std::array<std::string_view, 3> featured_directories = {
    "skills/skill-creator", "skills/frontend-design", "skills/webapp-testing"};

// A repo without a slash is returned whole, since find then gives npos and substr takes
// everything.
std::string owner_of(std::string_view repo) {
    return std::string(repo.substr(0, repo.find('/')));
}

// Only ASCII letters change, whatever the locale; the bytes of other characters pass through.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// Wants a full 40-digit hexadecimal commit id in lower case; short ids and upper-case digits fail.
bool is_revision(std::string_view text) {
    return text.size() == 40 && std::ranges::all_of(text, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Counts slashes plus one, so "skills/pdf" gives 2 and an empty path still gives 1.
std::size_t segments(std::string_view path) {
    return static_cast<std::size_t>(std::ranges::count(path, '/')) + 1;
}

// The MCP registry's namespace of a host: its labels in reverse ("mcp.example.com" gives
// "com.example.mcp"), without a leading "www".
std::string reverse_domain(std::string host) {
    if (host.starts_with("www.")) {
        host.erase(0, 4);
    }
    // The labels are views into host, so the prefix has to be erased before they are taken.
    std::vector<std::string_view> labels;
    std::string_view rest = host;
    while (!rest.empty()) {
        const std::size_t dot = rest.find('.');
        labels.push_back(rest.substr(0, dot));
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    }
    std::string out;
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
        if (!out.empty()) {
            out += '.';
        }
        out += *it;
    }
    return out;
}

std::string host_of(std::string_view url) {
    std::string_view rest =
        url.substr(url.find("://") == std::string_view::npos ? 0 : url.find("://") + 3);
    // Path, query and fragment go before the user part is looked for, so that an "@" in a path is
    // not mistaken for one. "MCP.Example.com:8443/v1" becomes "mcp.example.com".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) {
        rest = rest.substr(at + 1);
    }
    return lower(rest.substr(0, rest.find(':')));
}

// A registry server name part from a title: lower-case letters, digits and single "-".
std::string name_part(std::string_view title) {
    // A run of other bytes, non-ASCII letters included, becomes one "-": "My  Server (beta)" gives
    // "my-server-beta". A title without a letter or digit gives "server".
    std::string out;
    for (const char raw : lower(title)) {
        const bool keep = (raw >= 'a' && raw <= 'z') || (raw >= '0' && raw <= '9');
        if (keep) {
            out += raw;
        } else if (!out.empty() && out.back() != '-') {
            out += '-';
        }
    }
    while (!out.empty() && out.back() == '-') {
        out.pop_back();
    }
    return out.empty() ? "server" : out;
}

// The registry name of a server the registry does not list, in the registry's form.
std::string derived_registry_name(const McpServer& server) {
    // A repository puts the server in GitHub's namespace, and the last segment of its folder keeps
    // servers of one repository apart: "Acme/Tools" with "src/Web_Search" gives
    // "io.github.acme/tools-web-search".
    if (server.repo) {
        const std::string repo = lower(*server.repo);
        std::string name = "io.github." + owner_of(repo) + "/" + repo.substr(repo.find('/') + 1);
        if (server.repo_path) {
            const std::string_view path = *server.repo_path;
            name += "-" + name_part(path.substr(path.rfind('/') + 1));
        }
        return name;
    }
    // The conditional yields a temporary string, which the const reference keeps alive to the end
    // of the function. With neither remote nor homepage it is empty.
    const std::string& url = server.remote ? *server.remote : server.homepage.value_or("");
    std::string space = reverse_domain(host_of(url));
    // A host without a dot, such as "localhost" or an empty one, makes no namespace.
    if (std::ranges::count(space, '.') == 0) {
        space = "io.github.unknown";
    }
    return space + "/" + name_part(server.title);
}

// Only the slash is escaped, so that namespace and name stay one path segment:
// "com.example/search" becomes "com.example%2Fsearch".
std::string percent_encode_slash(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (c == '/') {
            out += "%2F";
        } else {
            out += c;
        }
    }
    return out;
}

// A list's homepage link as an https address: a bare host gets the scheme; a plain http link
// is not used.
std::optional<std::string> https_page(const std::optional<std::string>& link) {
    if (!link || link->empty() || link->starts_with("http://")) {
        return std::nullopt;
    }
    if (link->starts_with("https://")) {
        return *link;
    }
    // Other schemes, and https written in capitals, stop here; otherwise they would get a second
    // scheme put in front.
    if (link->find("://") != std::string::npos) {
        return std::nullopt;
    }
    return "https://" + *link;
}

std::optional<nlohmann::json> http_recipe(const McpServer& server) {
    if (!server.remote) {
        return std::nullopt;
    }
    const std::string_view url = *server.remote;
    const std::string_view authority = url.substr(0, url.find_first_of("/?#", 8));
    // A url with a brace is refused because a placeholder such as "{tenant}" would land in the
    // config unfilled.
    if (!url.starts_with("https://") || url.find_first_of("{}") != std::string_view::npos ||
        authority.find('@') != std::string_view::npos) {
        return std::nullopt;
    }
    return nlohmann::json{{"kind", "mcp"}, {"config", {{"type", "http"}, {"url", url}}}};
}

// Keeps the first tags in their given order. classify already stops at five, so the cut matters
// for the list categories of servers.
std::vector<std::string> limited(std::vector<std::string> tags) {
    if (tags.size() > max_tags) {
        tags.resize(max_tags);
    }
    return tags;
}

// One bucket for each stretch of the final list; records keep their source order inside it. A new
// bucket must also be named in ordered(), or its items never reach the catalogue.
struct Groups {
    std::vector<Item> featured;
    std::vector<Item> skills_with_recipe;
    std::vector<Item> github_servers_with_recipe;
    std::vector<Item> other_servers_with_recipe;
    std::vector<Item> skills_without_recipe;
    std::vector<Item> registry_skills;
    std::vector<Item> github_servers_without_recipe;
    std::vector<Item> other_servers_without_recipe;
};

// Holds references to the hosts and the assembly, so both must outlive it. Call the add methods
// first and ordered() once at the end.
class Assembler {
public:
    Assembler(const Hosts& hosts, Assembly& out) : hosts_(hosts), out_(out) {}

    void add_github_skill(const GithubSkill& skill) {
        // The slash in the suffix leaves out a SKILL.md at the top of a repository. A folder may
        // have five segments: "a/b/c/d/e" passes, "a/b/c/d/e/f" is noted and left out.
        if (!skill.path.ends_with("/SKILL.md") ||
            segments(skill.directory) > max_skill_folder_segments) {
            return note("skill folder not of the catalogue's form", skill.repo + " " + skill.path);
        }
        Item item;
        item.id = catalog::github_skill_id(skill.repo, skill.path);
        item.name = skill.name;
        item.description = skill.description;
        item.type = "skill";
        item.author = owner_of(skill.repo);
        item.repo = skill.repo;
        item.source = hosts_.github_web + "/" + skill.repo;
        const Topics topics = classify(skill.name, skill.description);
        item.tags = limited(topics.tags);
        item.category = topics.category;
        item.license = skill.license;
        item.stars = skill.stars;
        // The installer names the folder after the item, so only a valid skill name can be
        // installed from the archive's recipe.
        if (catalog::skill_name_valid(skill.name) && is_revision(skill.revision) &&
            storage::validate_relative_path(skill.directory)) {
            item.install = nlohmann::json{{"kind", "skill"},
                                          {"repo", skill.repo},
                                          {"revision", skill.revision},
                                          {"directory", skill.directory}};
        }
        // Claiming comes after the form check, so a record left out there cannot take the id from
        // a later one.
        if (!claim(item.id)) {
            return;
        }
        const bool featured =
            skill.repo == featured_repo &&
            std::ranges::find(featured_directories, skill.directory) != featured_directories.end();
        // A featured folder without a recipe falls through to the ordinary skills. The featured
        // group follows the order of the source records, not that of featured_directories.
        if (featured && item.install) {
            item.featured = true;
            groups_.featured.push_back(std::move(item));
        } else if (item.install) {
            groups_.skills_with_recipe.push_back(std::move(item));
        } else {
            groups_.skills_without_recipe.push_back(std::move(item));
        }
    }

    // These items get neither a repo nor a recipe, so a single group holds them.
    void add_registry_skill(const RegistrySkill& skill) {
        Item item;
        item.id = catalog::clawhub_skill_id(skill.owner, skill.slug);
        item.name = skill.name;
        item.description = skill.description;
        item.type = "skill";
        item.author = skill.owner;
        item.source = hosts_.skills_registry + "/" + skill.owner + "/skills/" + skill.slug;
        const Topics topics = classify(skill.name, skill.description);
        item.tags = limited(topics.tags);
        item.category = topics.category;
        if (claim(item.id)) {
            groups_.registry_skills.push_back(std::move(item));
        }
    }

    void add_mcp_server(const McpServer& server) {
        // A listed name is kept as it stands, so a second record with the same name is dropped by
        // claim; a derived name is numbered until it is free.
        const std::string registry_name = server.registry_name
                                              ? *server.registry_name
                                              : unique_name(derived_registry_name(server));
        Item item;
        item.id = catalog::mcp_server_id(registry_name);
        item.name = server.title;
        item.description = server.description;
        item.type = "mcp";
        item.author = registry_name.substr(0, registry_name.find('/'));
        // The page is chosen by preference: repository, registry entry, https homepage, then the
        // first list that mentions the server. A server with none of these leaves before its id is
        // claimed.
        if (server.repo) {
            item.repo = *server.repo;
            item.source = hosts_.github_web + "/" + *server.repo;
        } else if (server.registry_name) {
            item.source = hosts_.mcp_registry + "/v0/servers/" +
                          percent_encode_slash(registry_name) + "/versions/" +
                          server.package_version.value_or("latest");
        } else if (auto page = https_page(server.homepage)) {
            item.source = std::move(*page);
        } else if (!server.sources.empty()) {
            item.source = hosts_.github_web + "/" + server.sources.front();
        } else {
            return note("MCP server without any page", server.title);
        }
        // Servers are tagged with their list categories as written, not with the tags of classify,
        // so one without categories has no tags.
        item.tags = limited(server.categories);
        item.category = server.categories.empty()
                            ? std::string()
                            : category_of_list_category(server.categories.front());
        // Title and description decide only when the first list category is absent or unknown.
        if (item.category.empty()) {
            item.category = classify(server.title, server.description).category;
        }
        item.install = http_recipe(server);
        if (!claim(item.id)) {
            return;
        }
        const bool github = server.repo.has_value();
        auto& group = item.install ? (github ? groups_.github_servers_with_recipe
                                             : groups_.other_servers_with_recipe)
                                   : (github ? groups_.github_servers_without_recipe
                                             : groups_.other_servers_without_recipe);
        group.push_back(std::move(item));
    }

    // Moves the items out but leaves the moved-from objects in the groups, so a second call would
    // return those. The pointer list, not the field order of Groups, sets the final order.
    std::vector<Item> ordered() {
        std::vector<Item> items;
        for (std::vector<Item>* group :
             {&groups_.featured, &groups_.skills_with_recipe, &groups_.github_servers_with_recipe,
              &groups_.other_servers_with_recipe, &groups_.skills_without_recipe,
              &groups_.registry_skills, &groups_.github_servers_without_recipe,
              &groups_.other_servers_without_recipe}) {
            std::ranges::move(*group, std::back_inserter(items));
        }
        return items;
    }

private:
    void note(std::string_view why, std::string_view what) {
        out_.notes.push_back(fmt::format("left out ({}): {}", why, what));
    }

    // Reserves the id as a side effect, so call it once per item, just before filing it. On false
    // the repeat is already noted and the caller must drop the item.
    bool claim(const std::string& id) {
        if (!ids_.insert(id).second) {
            note("repeated id", id);
            return false;
        }
        return true;
    }

    // Derived names may meet (two servers of one host with one title): number the later ones.
    std::string unique_name(std::string name) {
        // Ids are compared because ids_ holds no names. With "com.example/search" taken the result
        // is "com.example/search-2", then "-3"; nothing is reserved until claim runs.
        if (!ids_.contains(catalog::mcp_server_id(name))) {
            return name;
        }
        for (int n = 2;; ++n) {
            std::string numbered = fmt::format("{}-{}", name, n);
            if (!ids_.contains(catalog::mcp_server_id(numbered))) {
                return numbered;
            }
        }
    }

    const Hosts& hosts_;
    Assembly& out_;
    Groups groups_;
    std::set<std::string> ids_;
};

} // namespace

Assembly assemble_catalog(const Sources& sources, const Hosts& hosts, std::string generated_at) {
    // The assembler appends its notes straight to this object, so it has to exist first.
    Assembly assembly;
    Assembler assembler(hosts, assembly);
    for (const GithubSkill& skill : sources.github_skills) {
        assembler.add_github_skill(skill);
    }
    for (const RegistrySkill& skill : sources.registry_skills) {
        assembler.add_registry_skill(skill);
    }
    // Listed servers first, so that a derived name never takes a listed server's name.
    for (const bool listed : {true, false}) {
        // Each server is added in exactly one of the two passes, in source order within it.
        for (const McpServer& server : sources.mcp_servers) {
            if (server.registry_name.has_value() == listed) {
                assembler.add_mcp_server(server);
            }
        }
    }
    assembly.catalog.items = assembler.ordered();
    assembly.catalog.source = std::string(archive_source);
    assembly.catalog.generatedAt = std::move(generated_at);
    return assembly;
}

} // namespace zuv::catalog_tool
