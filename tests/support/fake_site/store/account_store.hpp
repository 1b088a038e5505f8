#pragma once
// The accounts' state under one lock, kept in memory and, when a state file is given, written
// there after every change and read back at the next start.

#include <filesystem>
#include <mutex>

#include "support/fake_site/store/account_state.hpp"

namespace zuv::testing::fake_site {

class AccountStore {
public:
    // Reads the state file when there is one (a file that does not read starts empty).
    explicit AccountStore(std::filesystem::path state_file);

    // Runs `change` on the state under the lock and writes the state file afterwards.
    template <class F>
    auto with_state(F&& change) {
        std::lock_guard lock(mutex_);
        struct SaveAfter {
            AccountStore& store;
            ~SaveAfter() { store.save(); }
        } save_after{*this};
        return change(state_);
    }

private:
    void save() const;

    std::mutex mutex_;
    std::filesystem::path state_file_;
    AccountState state_;
};

} // namespace zuv::testing::fake_site
