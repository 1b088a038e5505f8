#include <utility>

#include <gtest/gtest.h>

#include "base/c_handle.hpp"

namespace zuv {
namespace {

// A handle of a pretend C library that counts how often it was freed.
struct FakeHandle {
    int* frees;
};
void free_fake(FakeHandle* handle) {
    ++*handle->frees;
}
using FakePtr = CHandle<FakeHandle, free_fake>;

TEST(CHandle, FreesEachHandleOnceWithTheLibraryFunction) {
    int frees = 0;
    FakeHandle handle{&frees};
    {
        FakePtr first(&handle);
        FakePtr second(std::move(first));
        FakePtr third;
        third = std::move(second);
        EXPECT_EQ(frees, 0);
    }
    EXPECT_EQ(frees, 1);

    FakePtr reset(&handle);
    reset.reset();
    EXPECT_EQ(frees, 2);
    reset.reset(); // empty: nothing is freed
    EXPECT_EQ(frees, 2);

    FakePtr released(&handle);
    EXPECT_EQ(released.release(), &handle);
    EXPECT_EQ(frees, 2);
}

TEST(CHandle, TakesNoMoreRoomThanAPointer) {
    EXPECT_EQ(sizeof(FakePtr), sizeof(FakeHandle*));
}

} // namespace
} // namespace zuv
