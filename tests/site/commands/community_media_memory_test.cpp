// The heap that site_community_media holds while a picture far past its limit comes: the
// picture stops being read at the limit, so the peak stays far below the picture's size. The
// global allocation operators of this test program count the calling thread's heap, and only
// inside peak_heap_of: the fake site's own threads, which hold and send the picture, are not
// counted.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include <gtest/gtest.h>
#include <malloc.h>

#include "site/communities/commands/media_job.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/temp_dir.hpp"
#include "support/test_site_client.hpp"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace zuv::site {
namespace heap {

thread_local bool counting = false;
thread_local std::int64_t live_bytes = 0;
thread_local std::int64_t peak_bytes = 0;

void count_allocation(void* p) {
    if (p != nullptr && counting) {
        live_bytes += static_cast<std::int64_t>(malloc_usable_size(p));
        peak_bytes = std::max(peak_bytes, live_bytes);
    }
}

void count_release(void* p) {
    if (p != nullptr && counting) {
        live_bytes -= static_cast<std::int64_t>(malloc_usable_size(p));
    }
}

} // namespace heap
} // namespace zuv::site

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    zuv::site::heap::count_allocation(p);
    return p;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    zuv::site::heap::count_release(p);
    std::free(p);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace zuv::site {
namespace {

// The most heap the call held at once on this thread, above what was live before it.
template <class F>
std::int64_t peak_heap_of(F&& f) {
    heap::live_bytes = 0;
    heap::peak_bytes = 0;
    heap::counting = true;
    f();
    heap::counting = false;
    return heap::peak_bytes;
}

const std::string cover_path = "/m/c/lab/cover-0123abcd.png";
const std::string png_start = "\x89PNG\r\n\x1a\n";

TEST(CommunityMediaMemory, APictureFarPastTheLimitIsNotHeldWhole) {
    testing::TempDir root;
    testing::FakeSite site;
    auto client = testing::make_test_site_client(site.origin(), root.path());
    ASSERT_TRUE(client);
    constexpr std::int64_t four_mebibytes = 4 * 1024 * 1024;
    const std::string huge = png_start + std::string(four_mebibytes, 'x');

    for (const bool declared : {true, false}) {
        site.force(cover_path,
                   {.body = huge, .content_type = "image/png", .declare_length = declared});
        std::expected<std::string, SiteError> answer;
        const std::int64_t peak =
            peak_heap_of([&] { answer = communities::media_job(*client, cover_path); });
        EXPECT_EQ(answer, std::unexpected(site_error(SiteErrorKind::tooLarge))) << declared;
        EXPECT_LT(peak, four_mebibytes / 2) << declared;
    }

    // The yardstick: a picture within the limit is held, with its data URL, and counted.
    const std::string within = png_start + std::string(600'000, 'x');
    site.force(cover_path, {.body = within, .content_type = "image/png"});
    std::expected<std::string, SiteError> answer;
    const std::int64_t peak =
        peak_heap_of([&] { answer = communities::media_job(*client, cover_path); });
    ASSERT_TRUE(answer.has_value());
    EXPECT_GT(peak, static_cast<std::int64_t>(within.size() + answer->size()));
}

} // namespace
} // namespace zuv::site
