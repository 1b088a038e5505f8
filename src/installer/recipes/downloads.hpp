#pragma once
// The installer's downloads: the registry's version lookup and archive, and a repository
// archive by revision. Each archive is held whole in memory, its announced length judged before
// any byte of the body is read.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "http/client.hpp"
#include "installer/recipes/install_peers.hpp"
#include "installer/recipes/install_progress_report.hpp"

namespace zuv::installer {

inline constexpr std::uint64_t registry_archive_limit = 41'943'040; // 40 MiB
inline constexpr std::uint64_t repo_archive_limit = 104'857'600;    // 100 MiB
// The version lookup's answer is small; more than this is no usable answer.
inline constexpr std::size_t version_answer_limit = 1'048'576;

struct DownloadedArchive {
    std::string bytes;
    std::optional<std::uint64_t> announced; // the length the answer declared
};

// The client of one download: no redirects, the idle time-out on the peers' clock.
[[nodiscard]] std::expected<http::HttpClient, std::string>
build_download_client(const InstallPeers& peers, std::string_view user_agent);

// "<base>/api/v1/skills/<slug>?owner=<owner>" and "<base>/api/v1/download?slug=..&owner=..",
// the slug a percent-encoded path segment and the query values form-encoded. A base that does
// not parse gives the parser's text, one that takes no path segments invalid_address_text.
[[nodiscard]] std::expected<std::string, std::string>
registry_version_url(std::string_view base, std::string_view owner, std::string_view slug);
[[nodiscard]] std::expected<std::string, std::string>
registry_download_url(std::string_view base, std::string_view owner, std::string_view slug);

// `latestVersion.version` of the lookup's JSON answer when is_valid_version takes it; every
// failure on the way gives clawhub_no_version_text.
[[nodiscard]] std::expected<std::string, std::string>
lookup_registry_version(const http::HttpClient& client, const std::string& url,
                        std::string_view registry);

// The registry archive, at most registry_archive_limit bytes (one more is read to tell). A
// failed request gives clawhub_unreachable_text, an error status clawhub_refused_text, a failed
// read the client's text, a length over the limit archive_too_large_text.
[[nodiscard]] std::expected<DownloadedArchive, std::string>
download_registry_archive(const http::HttpClient& client, const std::string& url,
                          std::string_view registry);

// "<base>/<repo>/zip/<revision>", the texts as they are.
std::string repo_archive_url(std::string_view base, std::string_view repo,
                             std::string_view revision);

// The repository archive, at most repo_archive_limit bytes, read in pieces of 64 KiB with a
// download report each 512 KiB. A failed request or an error status gives the client's text, a
// length over the limit archive_too_large_text.
[[nodiscard]] std::expected<DownloadedArchive, std::string>
download_repo_archive(const http::HttpClient& client, const std::string& url,
                      const ProgressReporter& reporter);

} // namespace zuv::installer
