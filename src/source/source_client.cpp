#include "source/source_client.hpp"

#include <utility>

#include "http/user_agents.hpp"
#include "platform/entry_removal.hpp"

namespace zuv::source {
namespace {

// Requests go only to the https peers; a test build also reaches its loopback fakes over
// http. github_fetch refuses every other address before anything is sent.
#ifdef ZUV_TEST_HOOKS
constexpr char request_protocols[] = "http,https";
#else
constexpr char request_protocols[] = "https";
#endif

} // namespace

std::expected<SourceClient, std::string> build_source_client(const std::filesystem::path& data_dir,
                                                             bool refresh, SourcePeers peers,
                                                             SourceClientOptions options) {
    auto http = http::HttpClient::build(http::ClientSettings{
        .user_agent = std::string(http::source_reader_user_agent),
        .connect_timeout = options.connect_timeout,
        .total_timeout = options.total_timeout,
        .redirects = {}, // never followed: a 3xx is a status like any other
        .clock = {},
        .protocols = request_protocols,
    });
    if (!http) {
        return std::unexpected(std::move(http.error()));
    }
    if (!options.now) {
        options.now = [] { return std::chrono::system_clock::now(); };
    }
    if (!options.remove) {
        options.remove = [](const std::filesystem::path& file) {
            return platform::remove_file(file);
        };
    }
    return SourceClient{
        .http = std::move(*http),
        .cacheDir = data_dir / "source-cache",
        .refresh = refresh,
        .peers = std::move(peers),
        .now = std::move(options.now),
        .remove = std::move(options.remove),
    };
}

} // namespace zuv::source
