#pragma once
// Owners of libcurl's handles, and the pool of easy handles one client reuses so that its
// connections and TLS sessions outlive a single request.

#include <expected>
#include <mutex>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "base/c_handle.hpp"

namespace zuv::http {

// One reference to libcurl's global state, taken while a client lives.
class CurlGlobal {
public:
    [[nodiscard]] static std::expected<CurlGlobal, std::string> acquire();
    CurlGlobal(CurlGlobal&& other) noexcept : held_(other.held_) { other.held_ = false; }
    CurlGlobal& operator=(CurlGlobal&&) = delete;
    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;
    ~CurlGlobal();

private:
    CurlGlobal() = default;
    bool held_ = true;
};

using EasyHandle = CHandle<CURL, curl_easy_cleanup>;
using HeaderList = CHandle<curl_slist, curl_slist_free_all>;
using UrlHandle = CHandle<CURLU, curl_url_cleanup>;
// Text that libcurl allocated (curl_url_get, curl_easy_escape).
using CurlText = CHandle<char, curl_free>;

// Idle easy handles of one client. A handle taken out is reset before it is used again.
class EasyPool {
public:
    // A fresh or an idle handle; null when libcurl cannot make one.
    EasyHandle take();
    // Keeps the handle for a later request (a few at most; the rest are closed).
    void give_back(EasyHandle handle);

private:
    std::mutex mutex_;
    std::vector<EasyHandle> idle_;
};

} // namespace zuv::http
