#pragma once
// The stand-in GitHub's sign-ins under way: the page each one goes on to, by its state, and the
// codes GitHub handed out for a state.

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace zuv::testing::fake_site {

class GithubGrants {
public:
    // A sign-in that goes on to `next`: its state.
    std::string start(std::string next);
    // A code GitHub hands out for the state.
    std::string grant(std::string state);
    // The page after the sign-in whose code and state these are, both used up; none when they do
    // not belong together.
    std::optional<std::string> finish(const std::string& code, const std::string& state);

private:
    std::mutex mutex_;
    std::map<std::string, std::string> next_by_state_;
    std::map<std::string, std::string> state_by_code_;
};

} // namespace zuv::testing::fake_site
