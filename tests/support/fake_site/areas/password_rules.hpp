#pragma once
// The site's own password test.

#include <string>

namespace zuv::testing::fake_site {

// Weak: fewer than 15 characters, one character repeated, the address or its part before "@",
// or a common password or one of its stems followed by digits and signs only.
bool is_weak_password(const std::string& password, const std::string& email);

} // namespace zuv::testing::fake_site
