#pragma once
// How this copy of the program was packaged, which decides whether it updates itself.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace zuv::config {

enum class PackageKind {
    none,        // run from the build folder, a Debian package or any other copy
    user_binary, // the single program file in a folder its user owns
};

// "none" or "user-binary".
std::string_view package_kind_name(PackageKind kind);
std::optional<PackageKind> parse_package_kind(std::string_view name);

// The kind fixed by the build (ZUV_PACKAGE_KIND).
PackageKind build_package_kind();

// Test builds only: the kind named in ZUV_PACKAGE_KIND of the environment, else the build's.
// The shipped build ignores the environment.
[[nodiscard]] std::expected<PackageKind, std::string> package_kind_from_environment();

} // namespace zuv::config
