/*
 * Gives source tests local peers, a data folder and a settable clock, and builds clients wired to
 * all three. peer_config() takes the addresses from the running fakes, read_source_peers turns
 * them into what the client takes, and options() hands over a clock that reads now. Moving now
 * therefore also shifts time for clients already built. Clients built on the same data folder
 * share one cache.
 */
#pragma once
// The source reader against its three fake peers (GitHub's API on 127.0.0.1, the skills
// registry on 127.0.0.2, the MCP registry as "localhost"), a temporary data folder and a clock
// the test sets.

#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "config/peer_config.hpp"
#include "source/source_client.hpp"
#include "source/source_peers.hpp"
#include "support/fake_github.hpp"
#include "support/fake_registries.hpp"
#include "support/temp_dir.hpp"

namespace zuv::source {

inline constexpr char pin[] = "0123456789abcdef0123456789abcdef01234567";

class SourceFixture : public ::testing::Test {
protected:
    config::PeerConfig peer_config() const {
        config::PeerConfig peers = config::build_peer_config();
        peers.githubApi = github.base();
        peers.skillsRegistry = skills.base();
        peers.mcpRegistry = mcp.base();
        peers.githubWeb = "https://github.com";
        return peers;
    }

    // The clock lambda captures this, so a client built with these options must not outlive the
    // fixture.
    SourceClientOptions options() {
        return {.connect_timeout = source_connect_timeout,
                .total_timeout = source_total_timeout,
                .now = [this] { return now; },
                .remove = {}};
    }

    SourceClient client(bool refresh = false) {
        auto built =
            build_source_client(data.path(), refresh, read_source_peers(peer_config()), options());
        if (!built) {
            // ADD_FAILURE only records the error and lets the function go on, and there is no
            // client to return, so the run has to end here.
            ADD_FAILURE() << built.error();
            std::abort();
        }
        return std::move(*built);
    }

    std::filesystem::path cache_dir() const { return data.path() / "source-cache"; }

    testing::TempDir data;
    testing::FakeGithub github;
    testing::FakeSkillsRegistry skills;
    testing::FakeMcpRegistry mcp;
    // 2026-01-01 00:00:00 UTC.
    std::chrono::system_clock::time_point now{std::chrono::seconds(1767225600)};
};

inline std::uint64_t seconds_of(std::chrono::system_clock::time_point time) {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count());
}

} // namespace zuv::source
