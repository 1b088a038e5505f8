#pragma once
// What the site offers the program's self-update, as the test set it: the answer of
// "app/latest.json" and the program files under "app/download/".

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "support/fake_site/site_records.hpp"

namespace zuv::testing::fake_site {

// The answer of "app/latest.json": its status and the manifest's text (empty without one).
struct ReleaseAnswer {
    int status = 204; // at first: no update
    std::string manifest;
};

class AppReleaseFiles {
public:
    // The manifest's status and, when there is one, its text.
    void set_release(int status, std::optional<std::string> manifest) {
        std::lock_guard lock(mutex_);
        release_ = ReleaseAnswer{.status = status, .manifest = std::move(manifest).value_or("")};
    }

    ReleaseAnswer release() const {
        std::lock_guard lock(mutex_);
        return release_;
    }

    void set_download(const std::string& name, AppDownload download) {
        std::lock_guard lock(mutex_);
        downloads_[name] = std::make_shared<const AppDownload>(std::move(download));
    }

    // The program file of this name, or none.
    std::shared_ptr<const AppDownload> download(const std::string& name) const {
        std::lock_guard lock(mutex_);
        const auto found = downloads_.find(name);
        return found == downloads_.end() ? nullptr : found->second;
    }

private:
    mutable std::mutex mutex_;
    ReleaseAnswer release_;
    std::map<std::string, std::shared_ptr<const AppDownload>> downloads_;
};

} // namespace zuv::testing::fake_site
