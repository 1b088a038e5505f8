#pragma once
// Owning pointers for the handles of C libraries: `CHandle<CURL, curl_easy_cleanup>` frees the
// handle with the library's own function, once, and never a null one. Header only and free of
// any library, so that every layer may use it.

#include <memory>

namespace zuv {

// The deleter of std::unique_ptr that calls `Free` on the handle.
template <auto Free>
struct CDeleter {
    template <class T>
    void operator()(T* handle) const noexcept {
        Free(handle);
    }
};

template <class T, auto Free>
using CHandle = std::unique_ptr<T, CDeleter<Free>>;

} // namespace zuv
