/*
 * Compares how the libraries of a source tree include each other with what a table allows and with
 * what their CMakeLists.txt files declare. Paths are turned into library names by one rule,
 * applied to both the including and the included file, so an edge is simply two differing names.
 * Both sides are read as plain text with regular expressions; nothing is compiled or configured.
 * The fault list joins them, and every call walks the tree afresh, with no state kept but the
 * compiled patterns.
 */
#include "layering/include_graph.hpp"

#include <fstream>
#include <regex>
#include <sstream>

#include <fmt/format.h>

namespace zuv::testing {
namespace {

// Only the last suffix counts, so a template named a.hpp.in is taken for its ".in".
bool is_source(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".cpp" || extension == ".hpp" || extension == ".in";
}

} // namespace

std::string read_source_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string library_of(const std::string& path_below_src) {
    const auto slash = path_below_src.find('/');
    if (slash == std::string::npos) {
        // The empty name makes include_edges skip both files directly in src/ and includes written
        // without a folder.
        return {};
    }
    const std::string first = path_below_src.substr(0, slash);
    const std::string rest = path_below_src.substr(slash + 1);
    if (first == "app" && rest.starts_with("program/")) {
        return "program";
    }
    if (first == "shell" && rest.starts_with("gtk/")) {
        return "shell_gtk";
    }
    // The site's areas above the dispatcher are libraries of their own beside the client.
    if (const auto area_end = rest.find('/');
        first == "site" && area_end != std::string::npos && !rest.starts_with("client/")) {
        // For site/people/records/profile.hpp the rest is people/records/profile.hpp, cut at its
        // first slash to give site_people. A file directly in site/ has no second slash and stays
        // in "site".
        return "site_" + rest.substr(0, area_end);
    }
    return first;
}

std::vector<IncludeEdge> include_edges(const std::filesystem::path& src) {
    // With multiline, ^ matches at each line start, so indented directives count, while
    // angle-bracket includes and lines commented out with // do not.
    static const std::regex include_re(R"re(^\s*#\s*include\s+"([^"]+)")re", std::regex::multiline);
    std::vector<IncludeEdge> edges;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file() || !is_source(entry.path())) {
            continue;
        }
        // The generic form has forward slashes on every platform, which library_of needs to split
        // the path.
        const std::string file = entry.path().lexically_relative(src).generic_string();
        const std::string from = library_of(file);
        if (from.empty()) {
            continue;
        }
        const std::string text = read_source_text(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), include_re), end; it != end; ++it) {
            const std::string include = (*it)[1];
            const std::string to = library_of(include);
            if (!to.empty() && to != from) {
                edges.push_back({from, to, file, include});
            }
        }
    }
    return edges;
}

std::map<std::string, std::set<std::string>>
declared_dependencies(const std::filesystem::path& src) {
    // Group 1 is the name without its zuv_ prefix, group 2 the other arguments up to the first
    // closing parenthesis, across lines if need be.
    static const std::regex call_re(R"(zuv_library\(\s*zuv_(\w+)([^)]*)\))");
    static const std::regex dep_re(R"(\bzuv_(\w+))");
    std::map<std::string, std::set<std::string>> declared;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file() || entry.path().filename() != "CMakeLists.txt") {
            continue;
        }
        const std::string text = read_source_text(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), call_re), end; it != end; ++it) {
            // Indexing creates the entry even when the call has no DEPS, so such a library is
            // still compared with its includes.
            std::set<std::string>& deps = declared[(*it)[1]];
            const std::string arguments = (*it)[2];
            const auto at = arguments.find("DEPS");
            if (at == std::string::npos) {
                continue;
            }
            // Searching only from DEPS on keeps a zuv_ name among the earlier arguments from
            // counting as a dependency.
            const std::string listed = arguments.substr(at);
            for (std::sregex_iterator dep(listed.begin(), listed.end(), dep_re); dep != end;
                 ++dep) {
                deps.insert((*dep)[1]);
            }
        }
    }
    return declared;
}

std::vector<std::string>
layering_faults(const std::filesystem::path& src,
                const std::map<std::string, std::set<std::string>>& allowed,
                const std::set<std::string>& link_only) {
    std::vector<std::string> faults;
    std::map<std::string, std::set<std::string>> included;
    for (const IncludeEdge& edge : include_edges(src)) {
        // Recorded before the table is consulted, so a forbidden include can give two faults: one
        // here and one below for not being declared.
        included[edge.from].insert(edge.to);
        const auto permitted = allowed.find(edge.from);
        // A library absent from the table may include no other.
        if (permitted == allowed.end() || !permitted->second.contains(edge.to)) {
            faults.push_back(fmt::format("{} -> {}: {} includes {}", edge.from, edge.to, edge.file,
                                         edge.include));
        }
    }
    for (const auto& [library, deps] : declared_dependencies(src)) {
        std::set<std::string> declared;
        for (const std::string& dep : deps) {
            // Link-only libraries are dropped here so that declaring one without including it is
            // no fault; the last loop likewise lets them be included undeclared.
            if (!link_only.contains(dep)) {
                declared.insert(dep);
            }
        }
        // A library without includes of others gets an empty set here, so each dependency it
        // declares is reported.
        const std::set<std::string>& uses = included[library];
        for (const std::string& dep : declared) {
            if (!uses.contains(dep)) {
                faults.push_back(
                    fmt::format("{} declares {} but includes none of it", library, dep));
            }
        }
        for (const std::string& dep : uses) {
            if (!declared.contains(dep) && !link_only.contains(dep)) {
                faults.push_back(
                    fmt::format("{} includes {} but does not declare it", library, dep));
            }
        }
    }
    return faults;
}

} // namespace zuv::testing
