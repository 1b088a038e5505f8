#pragma once
// What the start-up benchmarks give the program they start: a fresh folder for its home and its
// XDG folders, and every peer of it at the fake site.

#include <filesystem>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

namespace zuv::bench {

// A new folder under the temporary folder, named after `kind` and `name`, with the folders
// home, data, config and cache in it.
inline std::filesystem::path fresh_program_root(const std::string& kind, const std::string& name) {
    std::random_device random;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("zuv-bench-" + kind + "-" + name + "-" + std::to_string(random()));
    for (const char* folder : {"home", "data", "config", "cache"}) {
        std::filesystem::create_directories(root / folder);
    }
    return root;
}

// ZUV_PEERS_JSON with every peer of the program at `origin`, so that nothing leaves the machine.
inline std::string peers_at(const std::string& origin) {
    nlohmann::json peers = nlohmann::json::object();
    for (const char* peer : {"site", "githubApi", "githubWeb", "githubArchive", "githubAvatars",
                             "skillsRegistry", "mcpRegistry", "updater"}) {
        peers[peer] = origin;
    }
    return peers.dump();
}

} // namespace zuv::bench
