#pragma once
// A value behind a mutex that remembers a holder who left by an exception: from then on the
// lock is poisoned, and every later user is told so instead of seeing a half-changed value.

#include <atomic>
#include <exception>
#include <expected>
#include <mutex>
#include <utility>

namespace zuv::storage {

enum class LockFailure {
    Poisoned, // an earlier holder left by an exception
    Busy,     // held by someone else (try_lock only)
};

template <typename T>
class Guarded {
public:
    // Access to the value while the lock is held.
    class Access {
    public:
        Access(Access&&) noexcept = default;
        Access& operator=(Access&&) = delete;
        Access(const Access&) = delete;
        Access& operator=(const Access&) = delete;
        ~Access() {
            if (lock_.owns_lock() && std::uncaught_exceptions() > exceptions_on_entry_) {
                owner_->poisoned_.store(true);
            }
        }

        T& operator*() const { return owner_->value_; }
        T* operator->() const { return &owner_->value_; }

    private:
        friend class Guarded;
        Access(Guarded& owner, std::unique_lock<std::mutex> lock)
            : owner_(&owner), lock_(std::move(lock)),
              exceptions_on_entry_(std::uncaught_exceptions()) {}

        Guarded* owner_;
        std::unique_lock<std::mutex> lock_;
        int exceptions_on_entry_;
    };

    template <typename... Args>
    explicit Guarded(Args&&... args) : value_(std::forward<Args>(args)...) {}
    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;

    // Waits for the lock.
    [[nodiscard]] std::expected<Access, LockFailure> lock() {
        return checked(std::unique_lock<std::mutex>(mutex_));
    }

    // Takes the lock only when it is free.
    [[nodiscard]] std::expected<Access, LockFailure> try_lock() {
        std::unique_lock<std::mutex> held(mutex_, std::try_to_lock);
        if (!held.owns_lock()) {
            return std::unexpected(LockFailure::Busy);
        }
        return checked(std::move(held));
    }

    bool poisoned() const { return poisoned_.load(); }

private:
    [[nodiscard]] std::expected<Access, LockFailure> checked(std::unique_lock<std::mutex> held) {
        if (poisoned_.load()) {
            return std::unexpected(LockFailure::Poisoned);
        }
        return Access(*this, std::move(held));
    }

    std::mutex mutex_;
    std::atomic<bool> poisoned_{false};
    T value_;
};

} // namespace zuv::storage
