#pragma once
// One release the manifest offered, as the check found it: what the download and the install
// work on.

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace zuv::app_update {

struct UpdateHandle {
    std::string version;                // the manifest's version, leading "v"s dropped
    std::optional<std::string> notes{}; // as the manifest wrote them
    nlohmann::json manifest{};          // the whole manifest document
    std::string url{};                  // the installer's address for this platform
    std::string signature{};            // its detached signature
    // The request time limit of the download; none: no limit.
    std::optional<std::chrono::milliseconds> timeout{};
};

} // namespace zuv::app_update
