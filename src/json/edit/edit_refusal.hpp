#pragma once
// The one answer of the layout-keeping editors of agent configuration files when an edit cannot
// be proven: the new text does not read back as exactly the intended change, or the change does
// not fit the document. Nothing is written then.

#include <expected>
#include <string>
#include <string_view>

namespace zuv::json {

inline constexpr std::string_view edit_refused_text =
    "Ayar dosyası güvenli biçimde düzenlenemedi; dosyaya dokunulmadı.";

inline std::unexpected<std::string> edit_refused() {
    return std::unexpected(std::string(edit_refused_text));
}

} // namespace zuv::json
