#pragma once
// The two peers an install downloads from, and the time-out of its requests.

#include <chrono>
#include <string>

#include "http/client.hpp"

namespace zuv::installer {

// How long a download may wait for an answer, or between two pieces of its body.
inline constexpr std::chrono::milliseconds download_idle_timeout{120'000};

struct InstallPeers {
    std::string skillsRegistry; // the registry's base address; its host names it to the user
    std::string githubArchive;  // the origin that serves repository archives by revision
    std::chrono::milliseconds idleTimeout = download_idle_timeout;
    http::Clock clock{}; // empty: the steady clock
};

} // namespace zuv::installer
