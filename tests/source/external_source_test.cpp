// Registry links to request URLs, and registry records to the external section's data.

#include <string>

#include <gtest/gtest.h>

#include "source/external_source.hpp"

namespace zuv::source {
namespace {

using nlohmann::json;

// Starts from the built configuration and replaces just the two registry addresses, so the
// expected URLs below depend on these hosts. Neither address has a port or a trailing slash.
SourcePeers registry_peers() {
    config::PeerConfig peers = config::build_peer_config();
    peers.skillsRegistry = "https://clawhub.example";
    peers.mcpRegistry = "https://registry.example";
    return read_source_peers(peers);
}

// Dots are allowed within a name, as in `pdf.tools_2-x`, but `.` and `..` are refused because they
// have a special meaning in a URL path. Percent signs are refused as well, so an escaped letter
// such as `a%41` is not decoded and let through. Lengths 1 to 100 pass; 0 and 101 do not.
TEST(RegistrySegment, IsOneToAHundredSafeBytes) {
    const struct {
        std::string segment;
        bool valid;
    } cases[] = {
        {"alice", true},
        {"pdf.tools_2-x", true},
        {std::string(100, 'a'), true},
        {"", false},
        {".", false},
        {"..", false},
        {std::string(101, 'a'), false},
        {"a b", false},
        {"a%41", false},
        {"ü", false},
        {"a/b", false},
        {"a+b", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(check_registry_segment(c.segment), c.valid) << c.segment;
    }
}

// A skills link is rebuilt as an API request, with the owner moved from the path to the query:
// `/alice/skills/pdf` becomes `/api/v1/skills/pdf?owner=alice`. An MCP registry link is requested
// unchanged, keeping its `%2F`. Scheme, host and port must all match, though host case and an
// explicit :443 make no difference. Even an empty query, a bare `?`, is refused on a skills link.
TEST(ExternalSourceUrl, AcceptsOnlyTheTwoRegistriesPageForms) {
    const SourcePeers peers = registry_peers();
    // These two lengths sit on either side of the segment limit, showing that the limit also holds
    // for an owner taken from a link.
    const std::string owner100(100, 'o');
    const std::string owner101(101, 'o');
    const struct {
        std::string link;
        // Holds the serialized request URL, or nothing when the link must be refused.
        std::optional<std::string> request;
    } cases[] = {
        {"https://clawhub.example/alice/skills/pdf",
         "https://clawhub.example/api/v1/skills/pdf?owner=alice"},
        {"https://CLAWHUB.example:443/alice/skills/pdf.tools",
         "https://clawhub.example/api/v1/skills/pdf.tools?owner=alice"},
        {"https://clawhub.example/" + owner100 + "/skills/pdf",
         "https://clawhub.example/api/v1/skills/pdf?owner=" + owner100},
        {"https://clawhub.example/" + owner101 + "/skills/pdf", std::nullopt},
        {"https://clawhub.example/alice/skills/pdf/", std::nullopt},
        {"https://clawhub.example/alice/skills/pdf?x=1", std::nullopt},
        {"https://clawhub.example/alice/skills/pdf?", std::nullopt},
        {"https://clawhub.example/alice/skills/pdf#top", std::nullopt},
        {"https://clawhub.example:8443/alice/skills/pdf", std::nullopt},
        {"http://clawhub.example/alice/skills/pdf", std::nullopt},
        {"https://bob@clawhub.example/alice/skills/pdf", std::nullopt},
        {"https://bob:pw@clawhub.example/alice/skills/pdf", std::nullopt},
        {"https://clawhub.example/alice/plugins/pdf", std::nullopt},
        {"https://clawhub.example/alice/skills", std::nullopt},
        {"https://clawhub.example/alice/skills/p%64f", std::nullopt},
        {"https://clawhub.example/al%20ice/skills/pdf", std::nullopt},
        {"https://clawhub.example/alice/skills/../pdf", std::nullopt},
        {"https://clawhub.example/alice\\skills\\pdf", std::nullopt},
        {"https://clawhub.example.evil/alice/skills/pdf", std::nullopt},
        {"https://evil.clawhub.example/alice/skills/pdf", std::nullopt},
        {"https://registry.example/v0.1/servers/io.github.alice%2Fweather/versions/latest",
         "https://registry.example/v0.1/servers/io.github.alice%2Fweather/versions/latest"},
        {"https://registry.example/v0.1/servers/", "https://registry.example/v0.1/servers/"},
        {"https://registry.example/v0.1/servers", std::nullopt},
        {"https://registry.example/v0/servers/x", std::nullopt},
        {"https://registry.example/v0.1/servers/x?version=1", std::nullopt},
        {"https://registry.example:444/v0.1/servers/x", std::nullopt},
        {"https://github.com/alice/skills/pdf", std::nullopt},
        {"not a link", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto url = external_source_url(c.link, peers);
        // Every refusal gives the same message, whether the link is malformed, uses another host
        // or has the wrong path.
        if (!c.request) {
            ASSERT_FALSE(url.has_value()) << c.link;
            EXPECT_EQ(url.error(), "Bu kaynak uygulama içinde gösterilemiyor.");
            continue;
        }
        // Stops before the dereference below if a link that should pass was refused.
        ASSERT_TRUE(url.has_value()) << c.link;
        EXPECT_EQ(url->serialize(), *c.request);
    }
}

// The section's shape when a record offers nothing usable: all keys are still present, with null
// for single values and empty arrays for the two lists. Cases state only what differs from it.
const json empty_skills_data = {
    {"kind", "clawhub"},     {"title", nullptr},         {"summary", nullptr},
    {"readme", nullptr},     {"version", nullptr},       {"changelog", nullptr},
    {"license", nullptr},    {"stats", nullptr},         {"owner", nullptr},
    {"updatedAt", nullptr},  {"remotes", json::array()}, {"packages", json::array()},
    {"repository", nullptr}, {"website", nullptr},       {"status", nullptr},
};

// The value is taken by copy, so the shared constants stay unchanged. `update` replaces whole
// top-level members and does not merge nested ones, so a given `stats` object takes the place of
// the null entirely.
json with(json value, const json& changes) {
    value.update(changes);
    return value;
}

// The title is copied whatever its type, so the number 5 stays 5. The owner must be text: a
// displayName of 7 is passed over for the handle, and with no usable text in either the owner is
// null. A part that is not an object counts as absent and raises no error.
TEST(BuildExternalData, MapsSkillsRegistryRecords) {
    // The fields come from three separate parts: version, changelog and license from
    // `latestVersion`, the owner's name from `owner`, and the rest from `skill`. The description
    // ends up as the readme.
    const json full = {
        {"skill",
         {{"displayName", "PDF Tools"},
          {"summary", "Read PDFs"},
          {"description", "# PDF Tools"},
          {"stats", {{"downloads", 12}}},
          {"updatedAt", 1767225600000}}},
        {"latestVersion", {{"version", "1.2.0"}, {"changelog", "fixes"}, {"license", "MIT"}}},
        {"owner", {{"displayName", "Alice"}, {"handle", "alice"}}},
    };
    const struct {
        const char* name;
        json record;
        json data;
    } cases[] = {
        {"full", full,
         with(empty_skills_data, {{"title", "PDF Tools"},
                                  {"summary", "Read PDFs"},
                                  {"readme", "# PDF Tools"},
                                  {"version", "1.2.0"},
                                  {"changelog", "fixes"},
                                  {"license", "MIT"},
                                  {"stats", {{"downloads", 12}}},
                                  {"owner", "Alice"},
                                  {"updatedAt", 1767225600000}})},
        {"no latest version, a handle only",
         {{"skill", {{"displayName", 5}}}, {"owner", {{"displayName", 7}, {"handle", "alice"}}}},
         with(empty_skills_data, {{"title", 5}, {"owner", "alice"}})},
        {"an owner without texts",
         {{"owner", {{"displayName", 7}, {"handle", false}}}},
         empty_skills_data},
        {"parts that are no objects",
         {{"skill", "x"}, {"latestVersion", json::array({1})}, {"owner", "alice"}},
         empty_skills_data},
        {"no object", json::array({1, 2}), empty_skills_data},
        {"null", nullptr, empty_skills_data},
    };
    for (const auto& c : cases) {
        // Whole objects are compared, so an extra or missing key fails just as a wrong value does.
        EXPECT_EQ(build_external_data("clawhub", c.record), c.data) << c.name;
    }
}

TEST(BuildExternalData, MapsMcpRegistryRecords) {
    const json server = {
        {"name", "io.github.alice/weather"},
        {"title", "Weather"},
        {"description", "Forecasts"},
        {"version", "0.3.1"},
        {"repository", {{"url", "https://github.com/alice/weather"}, {"source", "github"}}},
        {"websiteUrl", "https://weather.example"},
        {"remotes",
         {{{"type", "streamable-http"}, {"url", "https://mcp.weather.example/v1"}},
          {{"type", "sse"}, {"url", "http://mcp.weather.example/sse"}},
          {{"url", "https://mcp.weather.example/untyped"}},
          {{"type", "sse"}, {"url", "HTTPS://mcp.weather.example/upper"}},
          "https://not-an-object.example",
          {{"type", "sse"}}}},
        {"packages",
         {{{"identifier", "weather-mcp"}, {"registryType", "npm"}, {"version", "0.3.1"}},
          {{"identifier", "weather"}, {"registryType", "pypi"}},
          7}},
    };
    // Status and update time come from this nested object beside the server record, not from the
    // server itself.
    const json meta = {{"io.modelcontextprotocol.registry/official",
                        {{"status", "active"}, {"updatedAt", "2026-01-02T03:04:05Z"}}}};
    // Repository is flattened from an object to its url. Here updatedAt is a text, whereas the
    // skills records carry a number; both are passed on without conversion.
    const json full_data = {
        {"kind", "registry"},
        {"title", "Weather"},
        {"summary", "Forecasts"},
        {"readme", nullptr},
        {"version", "0.3.1"},
        {"changelog", nullptr},
        {"license", nullptr},
        {"stats", nullptr},
        {"owner", nullptr},
        {"updatedAt", "2026-01-02T03:04:05Z"},
        {"remotes",
         {{{"type", "streamable-http"}, {"url", "https://mcp.weather.example/v1"}},
          {{"type", nullptr}, {"url", "https://mcp.weather.example/untyped"}}}},
        {"packages",
         {{{"identifier", "weather-mcp"}, {"registryType", "npm"}, {"version", "0.3.1"}},
          {{"identifier", "weather"}, {"registryType", "pypi"}, {"version", nullptr}},
          {{"identifier", nullptr}, {"registryType", nullptr}, {"version", nullptr}}}},
        {"repository", "https://github.com/alice/weather"},
        {"website", "https://weather.example"},
        {"status", "active"},
    };
    // Both registries share the same empty shape, and only the kind differs.
    const json empty_data = with(empty_skills_data, {{"kind", "registry"}});
    // nlohmann::json turns a braced list into an object when each element is a pair starting with
    // a string. The `remotes` in the row about lists is therefore an object with a `url` key, not
    // an array, and must yield an empty list despite its valid https address.
    const struct {
        const char* name;
        json record;
        json data;
    } cases[] = {
        {"full", {{"server", server}, {"_meta", meta}}, full_data},
        {"a title that is no text takes the name",
         {{"server", {{"title", 3}, {"name", "io.github.alice/weather"}}}},
         with(empty_data, {{"title", "io.github.alice/weather"}})},
        {"lists that are no lists",
         {{"server", {{"remotes", {{"url", "https://x.example"}}}, {"packages", "npm"}}}},
         empty_data},
        {"a meta that is no object", {{"_meta", "x"}, {"server", nullptr}}, empty_data},
        {"no object", "record", empty_data},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(build_external_data("registry", c.record), c.data) << c.name;
    }
    // Any provider but "clawhub" is read as an MCP registry record.
    EXPECT_EQ(build_external_data("Clawhub", {{"server", server}, {"_meta", meta}}), full_data);
}

} // namespace
} // namespace zuv::source
