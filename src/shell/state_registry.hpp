#pragma once
// The shell's registry of shared states: each type registered once, then handed to the
// command bodies that ask for it.

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace zuv::shell {

class StateRegistry {
public:
    // False when a state of this type is registered already (the first one stays).
    template <class T>
    bool manage(std::shared_ptr<T> state) {
        std::lock_guard lock(mutex_);
        const auto [it, inserted] = states_.try_emplace(typeid(T), std::move(state));
        if (inserted) {
            order_.emplace_back(typeid(T));
        }
        return inserted;
    }

    // The registered state, or null.
    template <class T>
    std::shared_ptr<T> get() const {
        std::lock_guard lock(mutex_);
        const auto it = states_.find(typeid(T));
        return it == states_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

    std::vector<std::type_index> registration_order() const {
        std::lock_guard lock(mutex_);
        return order_;
    }

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
    std::vector<std::type_index> order_;
};

} // namespace zuv::shell
