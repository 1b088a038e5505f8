/*
 * Ties a sign-in's random state to its next page and a random code to that state, then gives the
 * page out once for a matching pair.
 */
#include "support/fake_site/store/github_grants.hpp"

#include <utility>

#include "support/fake_site/store/site_tokens.hpp"

namespace zuv::testing::fake_site {

std::string GithubGrants::start(std::string next) {
    std::string state = random_token().substr(0, 20);
    std::lock_guard lock(mutex_);
    next_by_state_[state] = std::move(next);
    return state;
}

std::string GithubGrants::grant(std::string state) {
    std::string code = random_token().substr(0, 20);
    std::lock_guard lock(mutex_);
    // The state is not checked here; an unknown one fails in finish().
    state_by_code_[code] = std::move(state);
    return code;
}

std::optional<std::string> GithubGrants::finish(const std::string& code, const std::string& state) {
    std::lock_guard lock(mutex_);
    const auto granted = state_by_code_.find(code);
    const auto waiting = next_by_state_.find(state);
    // A mismatch erases nothing, so the right pair can still finish later.
    if (granted == state_by_code_.end() || granted->second != state ||
        waiting == next_by_state_.end()) {
        return std::nullopt;
    }
    std::string next = std::move(waiting->second);
    state_by_code_.erase(granted);
    next_by_state_.erase(waiting);
    return next;
}

} // namespace zuv::testing::fake_site
