#pragma once
// The upload client built for a fake site on loopback, beside the reports folders of a fresh
// home and a key file of the test's own, for the tests that send through the real client.

#include <optional>

#include <gtest/gtest.h>

#include "platform/key_file_store.hpp"
#include "reports/reports_state.hpp"
#include "reports/upload/upload_transport.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/temp_dir.hpp"

namespace zuv::reports::test {

class UploadSiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto built = build_upload_client(site.origin());
        ASSERT_TRUE(built) << built.error();
        client.emplace(std::move(*built));
    }

    zuv::testing::FakeSite site;
    std::optional<UploadClient> client;
    zuv::testing::TempDir home;
    zuv::testing::TempDir data;
    zuv::testing::TempDir config;
    platform::KeyFileStore keys{config.path()};
    ReportsState state = init_reports_state(home.path(), data.path());
};

} // namespace zuv::reports::test
