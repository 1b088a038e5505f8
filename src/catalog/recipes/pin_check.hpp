#pragma once
// Whether the commit a GitHub skill recipe pins belongs to its repository: on the default
// branch or reachable from one of the first tags. Decided answers are kept in
// "pin-checks.json" (pin_check_cache.hpp); an undecided check never blocks an install.
//
//   auto answer = check_recipe_pin(data_dir, item, {.github_api = peers.githubApi});
//   if (!answer) return std::unexpected(answer.error()); // "[pin-unreachable] ..."

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "catalog/forward.hpp"
#include "github/github_client.hpp"

namespace zuv::catalog {

inline constexpr std::string_view pin_unreachable_text =
    "[pin-unreachable] Sabit sürüm bu deponun ana dalında ya da etiketlerinde bulunamadı "
    "(başka bir çatala ait olabilir); kurulum durduruldu.";

// How long an unreachable answer is trusted, in milliseconds.
inline constexpr std::uint64_t unreachable_trusted_ms = 86'400'000;

enum class PinOutcome { reachable, unreachable, undecided };
enum class BaseRelation { on_base, off_base, undecided };
enum class PinAnswer { confirmed, unchecked, not_applicable };

// Milliseconds since 1970-01-01 00:00 UTC (0 when the clock reads earlier).
using WallClock = std::function<std::uint64_t()>;
std::uint64_t wall_clock_ms();

struct PinCheckSettings {
    std::string github_api; // PeerConfig::githubApi
    WallClock now;          // empty: wall_clock_ms
    http::Clock steady;     // the GitHub client's budget and time-outs; empty: the steady clock
};

// Not applicable unless the item's recipe is a GitHub skill recipe (`kind` "skill" with text
// `repo` and `revision`); unchecked when no client can be built or the check is undecided;
// the "[pin-unreachable]" text when the commit was found unreachable.
[[nodiscard]] std::expected<PinAnswer, std::string>
check_recipe_pin(const std::filesystem::path& folder, const Item& item,
                 const PinCheckSettings& settings);

// The check itself, the cache first. A reachable entry is trusted for good, an unreachable one
// for a day; a malformed `repo` or `revision` is unreachable without a request.
PinOutcome check_pinned_revision(const std::filesystem::path& folder,
                                 const github::GithubClient& client, std::string_view repo,
                                 std::string_view revision, const WallClock& now);

// Where the revision stands to `base` (a branch or tag name): on it ("behind", "identical"),
// off it ("ahead", "diverged", or 404), or undecided. Values of a form that cannot be asked
// about are undecided without a request.
BaseRelation compare_revision_with(const github::GithubClient& client, std::string_view repo,
                                   std::string_view base, std::string_view revision);

} // namespace zuv::catalog
