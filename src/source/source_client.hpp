#pragma once
// The client of one source read call: the HTTP client with the source reader's settings, the
// cache folder, the caller's refresh flag, the peers, and the clock and file remover that tests
// replace. Built once per call; calls share nothing but the cache folder on disk.
//
//   auto client = build_source_client(folders.dataDir, refresh, read_source_peers(peers));
//   if (!client) return std::unexpected(client.error());
//   auto envelope = github_fetch(*client, url);

#include <chrono>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "http/client.hpp"
#include "source/source_peers.hpp"

namespace zuv::source {

inline constexpr std::chrono::milliseconds source_connect_timeout{8000};
inline constexpr std::chrono::milliseconds source_total_timeout{15000};
// The largest reply accepted; one byte more is read to tell that a reply is larger.
inline constexpr std::size_t source_reply_limit = 2'097'152;

using SystemClock = std::function<std::chrono::system_clock::time_point()>;
// Deletes one cache file (never a folder or what a link points to).
using CacheRemover =
    std::function<std::expected<void, std::error_code>(const std::filesystem::path&)>;

struct SourceClientOptions {
    std::chrono::milliseconds connect_timeout = source_connect_timeout;
    std::chrono::milliseconds total_timeout = source_total_timeout;
    SystemClock now{};     // empty: the system clock
    CacheRemover remove{}; // empty: the platform's file removal
};

struct SourceClient {
    http::HttpClient http;
    std::filesystem::path cacheDir; // "source-cache" in the data folder, made by the first store
    bool refresh = false;           // a fresh cached copy is no answer
    SourcePeers peers;
    SystemClock now;
    CacheRemover remove;
};

// Fails with the HTTP library's text when its client cannot be built. The cache folder is not
// made here.
[[nodiscard]] std::expected<SourceClient, std::string>
build_source_client(const std::filesystem::path& data_dir, bool refresh, SourcePeers peers,
                    SourceClientOptions options = {});

} // namespace zuv::source
