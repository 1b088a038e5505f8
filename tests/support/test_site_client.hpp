#pragma once
// A site client for tests: the given site origin, the data folder and the sealing key below a
// temporary folder (never the user's own), and an optional fixed clock.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/key_file_store.hpp"
#include "site/client/site_client.hpp"

namespace zuv::testing {

struct TestSiteFolders {
    std::filesystem::path data;   // the data folder: site/session.bin below it
    std::filesystem::path config; // the key file below it
};

inline TestSiteFolders site_folders(const std::filesystem::path& root) {
    return {root / "data", root / "config"};
}

inline std::shared_ptr<site::SiteClient> make_test_site_client(const std::string& origin,
                                                               const std::filesystem::path& root,
                                                               site::WallClock now_ms = nullptr,
                                                               site::SiteHttpSettings http = {}) {
    const TestSiteFolders folders = site_folders(root);
    auto client = site::create_site_client({
        .base_url = origin,
        .data_dir = folders.data,
        .keys = std::make_shared<platform::KeyFileStore>(folders.config),
        .now_ms = std::move(now_ms),
        .http = http,
    });
    EXPECT_TRUE(client.has_value()) << client.error();
    return client ? *client : nullptr;
}

} // namespace zuv::testing
