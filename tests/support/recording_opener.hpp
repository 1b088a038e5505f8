/*
 * Appends each folder or link to a list instead of launching anything. One mutex guards both lists
 * and the failure text, so a test may read them while other threads call. A call is recorded even
 * when it is set to fail.
 */
#pragma once
// An opener that opens nothing: it records what it was handed, and fails with a set text.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/system_opener.hpp"

namespace zuv::testing {

class RecordingOpener final : public platform::SystemOpener {
public:
    std::expected<void, std::string> open_folder(const std::filesystem::path& folder) override {
        std::lock_guard lock(mutex_);
        folders_.push_back(folder);
        return result();
    }
    std::expected<void, std::string> open_link(std::string_view url) override {
        std::lock_guard lock(mutex_);
        links_.emplace_back(url);
        return result();
    }

    // Applies to all later calls of both kinds; a new text replaces the old one.
    void fail_with(std::string text) {
        std::lock_guard lock(mutex_);
        failure_ = std::move(text);
    }
    // The copy is made under the lock, so later calls do not disturb it.
    std::vector<std::filesystem::path> folders() const {
        std::lock_guard lock(mutex_);
        return folders_;
    }
    std::vector<std::string> links() const {
        std::lock_guard lock(mutex_);
        return links_;
    }

private:
    // Callers already hold the mutex, which is not recursive, so this must not lock it again.
    std::expected<void, std::string> result() const {
        if (failure_) {
            return std::unexpected(*failure_);
        }
        return {};
    }

    mutable std::mutex mutex_;
    std::vector<std::filesystem::path> folders_;
    std::vector<std::string> links_;
    std::optional<std::string> failure_;
};

} // namespace zuv::testing
