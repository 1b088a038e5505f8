#pragma once
// Owners of libcurl's handles, and the pool of easy handles one client reuses so that its
// connections and TLS sessions outlive a single request.

#include <expected>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <curl/curl.h>

namespace zuv::http {

// One reference to libcurl's global state, taken while a client lives.
class CurlGlobal {
public:
    static std::expected<CurlGlobal, std::string> acquire();
    CurlGlobal(CurlGlobal&& other) noexcept : held_(other.held_) { other.held_ = false; }
    CurlGlobal& operator=(CurlGlobal&&) = delete;
    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;
    ~CurlGlobal();

private:
    CurlGlobal() = default;
    bool held_ = true;
};

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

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
