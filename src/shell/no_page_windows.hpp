#pragma once
// The page windows of a shell that shows no windows: nothing can be opened, so nothing exists.

#include "shell/page_windows.hpp"

namespace zuv::shell {

class NoPageWindows final : public PageWindows {
public:
    std::future<std::expected<PageWindowId, std::string>> open(PageWindowSpec spec) override;
    std::future<std::optional<PageWindowId>> find(std::string label) override;
    std::future<bool> destroy(PageWindowId window) override;
    std::future<std::expected<void, std::string>> set_cookie(PageWindowId window,
                                                             PageCookie cookie) override;
    std::future<std::expected<std::vector<CookieValue>, std::string>>
    cookies(PageWindowId window, std::string url) override;
    std::future<std::expected<void, std::string>> navigate(PageWindowId window,
                                                           std::string url) override;
};

} // namespace zuv::shell
