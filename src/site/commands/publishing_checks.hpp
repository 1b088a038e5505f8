#pragma once
// The argument checks of the publishing commands: the repository of a free submission and the
// seller application. Each answers what is sent, or a validation error naming its field.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "site/client/site_error.hpp"

namespace zuv::site::commands {

// "owner/name" in lower case, from a bare "owner/name" or one behind `prefix` ("https://",
// GitHub's web host and "/", compared byte for byte), with one trailing "/" and then ".git"
// removed; the owner 1 to 39 and the name 1 to 100 bytes of ASCII letters, digits, "-", "."
// and "_". None for anything else.
[[nodiscard]] std::optional<std::string> normalize_github_repo(std::string_view repo,
                                                               std::string_view prefix);

// The trimmed note when it has at most 300 code points; else "too-long" for "note".
[[nodiscard]] std::expected<std::string, SiteError>
check_submission_note(const std::optional<std::string>& note);

struct SellerApplication {
    std::vector<std::string> links; // trimmed, blank ones dropped
    std::string pitch;              // trimmed
};

// The pitch 30 to 600 UTF-16 units; at most 3 links left once blank ones are dropped, each
// "https://" and 4 to 200 bytes without white space, `"`, `'`, `<` or `>` ("gecersiz").
[[nodiscard]] std::expected<SellerApplication, SiteError>
check_seller_application(std::string_view pitch, const std::vector<std::string>& links);

} // namespace zuv::site::commands
