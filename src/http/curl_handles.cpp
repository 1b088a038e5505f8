/*
 * Holds a reference on libcurl's global state and recycles easy handles between requests. take()
 * and give_back() share the idle list under one mutex, so threads may call them at once; a new
 * handle is made outside the lock.
 */
#include "http/curl_handles.hpp"

#include <cstddef>
#include <utility>

namespace zuv::http {
namespace {

constexpr std::size_t idle_handles_kept = 4;

} // namespace

std::expected<CurlGlobal, std::string> CurlGlobal::acquire() {
    const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
        return std::unexpected(std::string("HTTP client could not be initialised: ") +
                               curl_easy_strerror(code));
    }
    return CurlGlobal();
}

CurlGlobal::~CurlGlobal() {
    // A moved-from object has `held_` false, so one successful init is matched by one cleanup.
    if (held_) {
        curl_global_cleanup();
    }
}

EasyHandle EasyPool::take() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            EasyHandle handle = std::move(idle_.back());
            idle_.pop_back();
            // The reset drops the last request's options, with the pointers in them, but keeps
            // live connections and cached TLS sessions.
            curl_easy_reset(handle.get());
            return handle;
        }
    }
    return EasyHandle(curl_easy_init());
}

void EasyPool::give_back(EasyHandle handle) {
    std::lock_guard lock(mutex_);
    if (handle && idle_.size() < idle_handles_kept) {
        idle_.push_back(std::move(handle));
    }
}

} // namespace zuv::http
