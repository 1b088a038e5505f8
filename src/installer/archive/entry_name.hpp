#pragma once
// The text of an archive entry's stored name.

#include <string>
#include <string_view>

namespace zuv::installer {

// The bytes as they are when they are valid UTF-8; otherwise read as code page 437 (the ZIP
// format's encoding of names without the UTF-8 flag) and written as UTF-8.
std::string entry_name_text(std::string_view raw);

} // namespace zuv::installer
