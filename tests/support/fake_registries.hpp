#pragma once
// The two registries a catalogue item may be listed on, as fakes (fake_peer.hpp): the skills
// registry on 127.0.0.2 and the MCP registry as "localhost". With the fake GitHub API on
// 127.0.0.1 the three peers differ by host, as the clients that judge hosts compare them.

#include "support/fake_peer.hpp"

namespace zuv::testing {

class FakeSkillsRegistry : public FakePeer {
public:
    FakeSkillsRegistry() : FakePeer("127.0.0.2") {}
};

class FakeMcpRegistry : public FakePeer {
public:
    FakeMcpRegistry() : FakePeer("127.0.0.1", "localhost") {}
};

} // namespace zuv::testing
