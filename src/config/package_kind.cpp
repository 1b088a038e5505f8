/*
 * Translates package kinds to their setting names and back, and picks the kind in force from the
 * build or, in test builds, the environment.
 */
#include "config/package_kind.hpp"

#include <cstdlib>

#include "config/build_settings.hpp"

namespace zuv::config {

std::string_view package_kind_name(PackageKind kind) {
    switch (kind) {
    case PackageKind::none:
        return "none";
    case PackageKind::user_binary:
        return "user-binary";
    }
    // Reached only by a value cast from outside the enumeration.
    return "none";
}

// Comparing with package_kind_name keeps both directions on one spelling, but a new kind must also
// join this list or its name will not parse. Case counts: "None" gives nothing.
std::optional<PackageKind> parse_package_kind(std::string_view name) {
    for (const PackageKind kind : {PackageKind::none, PackageKind::user_binary}) {
        if (name == package_kind_name(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

PackageKind build_package_kind() {
    // The build refuses any other value of the setting.
    return parse_package_kind(build::package_kind).value_or(PackageKind::none);
}

std::expected<PackageKind, std::string> package_kind_from_environment() {
#ifdef ZUV_TEST_HOOKS
    const char* text = std::getenv("ZUV_PACKAGE_KIND");
    // Unset and empty both fall through to the build's kind; an unknown name is an error, not a
    // fallback.
    if (text != nullptr && *text != '\0') {
        if (auto kind = parse_package_kind(text)) {
            return *kind;
        }
        return std::unexpected(std::string("ZUV_PACKAGE_KIND is neither none nor user-binary: ") +
                               text);
    }
#endif
    return build_package_kind();
}

} // namespace zuv::config
