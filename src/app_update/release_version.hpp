#pragma once
// The version rule of every release text (manifest, record, saved download): white space
// trimmed, leading lower-case "v"s dropped, then Semantic Versioning 2.0.0. Versions are
// ordered by SemVer precedence (major, minor, patch numerically; a pre-release ranks below the
// same version without one; pre-release identifiers compared in turn, numeric ones by value and
// below alphanumeric ones, alphanumeric ones by ASCII, a shorter list below a longer one it
// begins), then by the build metadata as a final tie-break: no build metadata ranks below any,
// and build identifiers are compared as pre-release identifiers are compared (a numeric one
// with leading zeros ranks above the same value without, so that only identical texts are
// equal). Two versions are equal only when all five parts are.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuv::app_update {

struct ReleaseVersion {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::vector<std::string> preRelease{}; // the dot-separated identifiers after "-"
    std::vector<std::string> build{};      // the dot-separated identifiers after "+"

    // major.minor.patch, then "-" and the pre-release and "+" and the build when present.
    std::string text() const;

    friend std::strong_ordering operator<=>(const ReleaseVersion& a, const ReleaseVersion& b);
    friend bool operator==(const ReleaseVersion& a, const ReleaseVersion& b) {
        return (a <=> b) == std::strong_ordering::equal;
    }
};

[[nodiscard]] std::optional<ReleaseVersion> parse_release_version(std::string_view text);

} // namespace zuv::app_update
