/*
 * Turns a link to a registry page into a request for that registry's JSON record and maps the
 * reply to one common data object. read_external runs the whole path: external_source_url checks
 * the link and picks the registry by host, github_fetch answers from the network or the cache, and
 * build_external_data reshapes the record. Both mappings fill the same set of members, so a reader
 * of the data needs no case per registry. The link checks here share a single refusal text, while
 * a member missing from a record becomes null or an empty list instead of an error.
 */
#include "source/external_source.hpp"

#include <algorithm>
#include <vector>

#include "base/try.hpp"
#include "source/github_fetch.hpp"
#include "source/reply_members.hpp"
#include "source/request_url.hpp"
#include "source/url_encoding.hpp"

namespace zuv::source {
namespace {

constexpr char not_shown_text[] = "Bu kaynak uygulama içinde gösterilemiyor.";
constexpr std::size_t max_segment_bytes = 100;
constexpr std::string_view mcp_servers_prefix = "/v0.1/servers/";

// Tests single bytes, so "%", "/" and the bytes of a non-ASCII letter are refused, and no locale
// changes the answer.
bool segment_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

// The pieces of the path after its leading "/", empty pieces kept.
std::vector<std::string_view> split_path(std::string_view path) {
    if (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find('/', start);
        // Without a further "/" end is npos, and substr cuts the oversized length to the rest of
        // the path. "/a/skills/b" gives "a", "skills", "b"; "/a/" gives "a" and an empty piece.
        // The pieces are views, so the path's storage must outlive them.
        pieces.push_back(path.substr(start, end - start));
        if (end == std::string_view::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

std::expected<url::Url, std::string> skills_registry_url(const url::Url& link,
                                                         const PeerOrigin& registry) {
    const std::vector<std::string_view> pieces = split_path(link.path);
    // A path "/acme/skills/pdf" becomes "/api/v1/skills/pdf" with owner=acme. A trailing "/" adds
    // a fourth, empty piece and is refused.
    if (pieces.size() != 3 || pieces[1] != "skills" || !check_registry_segment(pieces[0]) ||
        !check_registry_segment(pieces[2])) {
        return std::unexpected(not_shown_text);
    }
    std::string path = "/api/v1/skills/";
    append_path_segment(path, pieces[2]);
    return peer_url(registry, path, {{"owner", pieces[0]}});
}

std::expected<url::Url, std::string> mcp_registry_url(const url::Url& link,
                                                      const PeerOrigin& registry) {
    if (!link.path.starts_with(mcp_servers_prefix)) {
        return std::unexpected(not_shown_text);
    }
    return peer_url(registry, link.path);
}

// --- the data object

// The first member when it is a text, else the second whatever it is.
const nlohmann::json& first_text(const nlohmann::json& value, std::string_view first,
                                 std::string_view second) {
    // Returns a reference and copies nothing, so the value must outlive the result. Since the
    // second member comes back in whatever type it has, a caller that needs a text must test
    // again.
    const nlohmann::json& preferred = member_or_null(value, first);
    return preferred.is_string() ? preferred : member_or_null(value, second);
}

// The record spreads one skill over three objects. Where one of them is absent, its lookups run on
// null and give null in turn.
nlohmann::json skills_registry_data(const nlohmann::json& record) {
    const nlohmann::json& skill = member_or_null(record, "skill");
    const nlohmann::json& latest = member_or_null(record, "latestVersion");
    const nlohmann::json& publisher = member_or_null(record, "owner");
    const nlohmann::json& owner = first_text(publisher, "displayName", "handle");
    return nlohmann::json{
        {"kind", "clawhub"},
        {"title", member_or_null(skill, "displayName")},
        {"summary", member_or_null(skill, "summary")},
        {"readme", member_or_null(skill, "description")},
        {"version", member_or_null(latest, "version")},
        {"changelog", member_or_null(latest, "changelog")},
        {"license", member_or_null(latest, "license")},
        {"stats", member_or_null(skill, "stats")},
        {"owner", owner.is_string() ? owner : nlohmann::json()},
        {"updatedAt", member_or_null(skill, "updatedAt")},
        {"remotes", nlohmann::json::array()},
        {"packages", nlohmann::json::array()},
        {"repository", nullptr},
        {"website", nullptr},
        {"status", nullptr},
    };
}

// The https endpoints of the server's remotes, in order.
nlohmann::json endpoint_list(const nlohmann::json& remotes) {
    // Starts as an array rather than a default value, so that no kept endpoint gives an empty list
    // and not null.
    nlohmann::json endpoints = nlohmann::json::array();
    if (!remotes.is_array()) {
        return endpoints;
    }
    for (const nlohmann::json& remote : remotes) {
        const nlohmann::json& url = member_or_null(remote, "url");
        // The comparison is case-sensitive, and a remote that fails it is dropped without an
        // error, so the result can be shorter than the input.
        if (url.is_string() && url.get_ref<const std::string&>().starts_with("https://")) {
            endpoints.push_back({{"type", member_or_null(remote, "type")}, {"url", url}});
        }
    }
    return endpoints;
}

nlohmann::json package_list(const nlohmann::json& packages) {
    nlohmann::json listed = nlohmann::json::array();
    if (!packages.is_array()) {
        return listed;
    }
    // Unlike the remotes, no package is filtered out: one without these members still gets an
    // entry, with nulls.
    for (const nlohmann::json& package : packages) {
        listed.push_back({{"identifier", member_or_null(package, "identifier")},
                          {"registryType", member_or_null(package, "registryType")},
                          {"version", member_or_null(package, "version")}});
    }
    return listed;
}

nlohmann::json mcp_registry_data(const nlohmann::json& record) {
    const nlohmann::json& server = member_or_null(record, "server");
    // The long name is one member key, slash and dots included, not a path to walk. A record
    // without it loses only its update time and status, which both become null.
    const nlohmann::json& official = member_or_null(member_or_null(record, "_meta"),
                                                    "io.modelcontextprotocol.registry/official");
    return nlohmann::json{
        {"kind", "registry"},
        {"title", first_text(server, "title", "name")},
        {"summary", member_or_null(server, "description")},
        {"readme", nullptr},
        {"version", member_or_null(server, "version")},
        {"changelog", nullptr},
        {"license", nullptr},
        {"stats", nullptr},
        {"owner", nullptr},
        {"updatedAt", member_or_null(official, "updatedAt")},
        {"remotes", endpoint_list(member_or_null(server, "remotes"))},
        {"packages", package_list(member_or_null(server, "packages"))},
        {"repository", member_or_null(member_or_null(server, "repository"), "url")},
        {"website", member_or_null(server, "websiteUrl")},
        {"status", member_or_null(official, "status")},
    };
}

} // namespace

bool check_registry_segment(std::string_view segment) {
    // "." and ".." consist of permitted characters, so the character test alone would let them
    // through, and as path segments they would change which path is meant.
    return !segment.empty() && segment.size() <= max_segment_bytes && segment != "." &&
           segment != ".." && std::ranges::all_of(segment, segment_char);
}

std::expected<url::Url, std::string> external_source_url(std::string_view source,
                                                         const SourcePeers& peers) {
    // Looked for in the raw text, because URL parsing can fold ".." or turn "\" into "/" and leave
    // nothing to find afterwards. The match is on two dots anywhere, so a name such as "a..b" is
    // refused too.
    if (source.find("..") != std::string_view::npos ||
        source.find('\\') != std::string_view::npos) {
        return std::unexpected(not_shown_text);
    }
    const auto link = url::parse_url(source);
    // The request is built from the link's path and the configured origin. A link with a user,
    // port, query or fragment is refused here instead of silently losing that part.
    if (!link || link->scheme != "https" || !link->username.empty() || link->password ||
        link->query || link->fragment || link->port || !link->has_host()) {
        return std::unexpected(not_shown_text);
    }
    if (link->host == peers.skillsRegistry.host) {
        return skills_registry_url(*link, peers.skillsRegistry);
    }
    if (link->host == peers.mcpRegistry.host) {
        return mcp_registry_url(*link, peers.mcpRegistry);
    }
    return std::unexpected(not_shown_text);
}

nlohmann::json build_external_data(std::string_view provider, const nlohmann::json& record) {
    return provider == "clawhub" ? skills_registry_data(record) : mcp_registry_data(record);
}

std::expected<Envelope, std::string> read_external(std::string_view source,
                                                   const std::filesystem::path& data_dir,
                                                   bool refresh, const SourcePeers& peers,
                                                   const SourceClientOptions& options) {
    const url::Url url = ZUV_TRY(external_source_url(source, peers));
    // Same test, in the same order of preference, as in external_source_url, so the mapping chosen
    // fits the registry that was asked.
    const char* provider = url.host == peers.skillsRegistry.host ? "clawhub" : "registry";
    const SourceClient client = ZUV_TRY(build_source_client(data_dir, refresh, peers, options));
    Envelope record = ZUV_TRY(github_fetch(client, url));
    // Only the data is replaced: fetch time, stale mark and warning stay as the fetch set them.
    // The cache holds the record as the registry sent it, so a change to the mapping also applies
    // to copies already stored.
    record.data = build_external_data(provider, record.data);
    return record;
}

} // namespace zuv::source
