#pragma once
// Refusing to write through symbolic links: a target, or a folder between it and the trusted
// folder that holds it, that is a link could send the write somewhere else.

#include <expected>
#include <filesystem>
#include <string>

namespace zuv::storage {

// The folders the application itself chose: links above them (such as a /home that is a link)
// are the system's business, links below them are refused. An empty path names no base.
struct TrustedBases {
    std::filesystem::path home;
    std::filesystem::path data_dir;
};

// Checks the target and every existing folder above it, without following links, up to the
// deepest trusted base that contains it (the base itself is not checked), or up to the root
// when no base contains it. A link is refused with "Sembolik bağlantı içeren hedefe
// yazılamaz."; an entry whose metadata cannot be read (other than a missing one) fails with the
// system's error text. Entries that do not exist yet pass.
[[nodiscard]] std::expected<void, std::string>
refuse_linked_target(const std::filesystem::path& target, const TrustedBases& bases);

} // namespace zuv::storage
