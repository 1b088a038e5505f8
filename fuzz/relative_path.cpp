// Judging a relative path taken from outside, against the rule written out a second time: the
// text is refused exactly when it is empty, holds NUL, ":" or "\", begins with "/", or has a
// component that is empty, "." or "..", ends in a space or a dot, or names a Windows device
// before its first dot. An accepted path joined onto a folder stays inside it.

#include "storage/relative_path.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/check.hpp"
#include "support/input_text.hpp"

namespace zuv::fuzz {
namespace {

std::string upper_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

bool names_device(std::string_view component) {
    const std::string stem = upper_ascii(component.substr(0, component.find('.')));
    constexpr std::array<std::string_view, 4> names = {"CON", "PRN", "AUX", "NUL"};
    for (const std::string_view name : names) {
        if (stem == name) {
            return true;
        }
    }
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
           stem[3] >= '1' && stem[3] <= '9';
}

bool component_refused(std::string_view component) {
    return component.empty() || component == "." || component == ".." || component.back() == ' ' ||
           component.back() == '.' || names_device(component);
}

bool refused(std::string_view text) {
    if (text.empty() || text.front() == '/' ||
        text.find_first_of(std::string_view("\0:\\", 3)) != std::string_view::npos) {
        return true;
    }
    for (std::size_t start = 0;;) {
        const std::size_t slash = text.find('/', start);
        if (component_refused(text.substr(
                start, slash == std::string_view::npos ? std::string_view::npos : slash - start))) {
            return true;
        }
        if (slash == std::string_view::npos) {
            return false;
        }
        start = slash + 1;
    }
}

} // namespace
} // namespace zuv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    const std::string_view text = fuzz::input_text(data, size);
    const auto judged = storage::validate_relative_path(text);
    fuzz::expect(judged.has_value() == !fuzz::refused(text),
                 "a relative path is refused exactly by the rule's conditions");
    if (!judged) {
        fuzz::expect(judged.error() == "Güvensiz dosya yolu.", "a refusal has the rule's text");
        return 0;
    }
    const std::filesystem::path base = "/base/folder";
    const std::filesystem::path joined = (base / std::string(text)).lexically_normal();
    const std::filesystem::path inside = joined.lexically_relative(base);
    fuzz::expect(!inside.empty() && *inside.begin() != "..",
                 "an accepted path joined onto a folder stays inside it",
                 [&] { return joined.string(); });
    return 0;
}
