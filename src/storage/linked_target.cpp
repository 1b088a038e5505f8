#include "storage/linked_target.hpp"

#include <optional>
#include <system_error>
#include <vector>

namespace zuv::storage {
namespace {

// The path's elements, without the empty element that a trailing separator leaves.
std::vector<std::filesystem::path> elements(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> parts;
    for (const auto& part : path) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

// The number of leading elements `target` shares with `base` when `base` is a prefix of it,
// element by element as written (a ".." in the target is not resolved).
std::optional<std::size_t> base_depth(const std::filesystem::path& target,
                                      const std::filesystem::path& base) {
    if (base.empty()) {
        return std::nullopt;
    }
    const auto base_parts = elements(base.lexically_normal());
    const auto target_parts = elements(target);
    if (base_parts.size() > target_parts.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < base_parts.size(); ++i) {
        if (base_parts[i] != target_parts[i]) {
            return std::nullopt;
        }
    }
    return base_parts.size();
}

std::expected<void, std::string> refuse_link_at(const std::filesystem::path& entry) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(entry, error);
    if (error) {
        if (error == std::errc::no_such_file_or_directory) {
            return {};
        }
        return std::unexpected(error.message());
    }
    if (status.type() == std::filesystem::file_type::symlink) {
        return std::unexpected(std::string("Sembolik bağlantı içeren hedefe yazılamaz."));
    }
    return {};
}

} // namespace

std::expected<void, std::string> refuse_linked_target(const std::filesystem::path& target,
                                                      const TrustedBases& bases) {
    // The deepest base that holds the target bounds the walk; its own elements are trusted.
    std::size_t trusted = 0;
    for (const auto* base : {&bases.home, &bases.data_dir}) {
        if (const auto depth = base_depth(target, *base); depth && *depth > trusted) {
            trusted = *depth;
        }
    }
    const auto parts = elements(target);
    // Walk from the target upward: the target itself is always checked.
    for (std::size_t length = parts.size(); length > 0; --length) {
        if (length <= trusted && length != parts.size()) {
            break;
        }
        std::filesystem::path entry;
        for (std::size_t i = 0; i < length; ++i) {
            entry /= parts[i];
        }
        if (auto checked = refuse_link_at(entry); !checked) {
            return checked;
        }
    }
    return {};
}

} // namespace zuv::storage
