#pragma once
// A fake GitHub REST API on 127.0.0.1 (fake_peer.hpp: canned answers by target, a request log).

#include "support/fake_peer.hpp"

namespace zuv::testing {

class FakeGithub : public FakePeer {
public:
    FakeGithub() : FakePeer("127.0.0.1") {}
};

} // namespace zuv::testing
