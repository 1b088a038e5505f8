#pragma once
// ZIP archives for the archive tests, written by libzip into memory, and the few header fields
// a test changes afterwards where libzip refuses to write such an archive (a second entry of
// the same name, a size the header understates, a method libzip does not know).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zuv::installer::test {

// Made-by systems of the ZIP format.
inline constexpr std::uint8_t made_on_dos = 0;
inline constexpr std::uint8_t made_on_unix = 3;
inline constexpr std::uint8_t made_on_ntfs = 10;

struct ZipEntry {
    std::string name; // stored as these bytes
    std::string content;
    bool folder = false;    // a folder entry (the name should end with '/')
    bool compressed = true; // deflate; otherwise stored
    std::uint8_t made_by = made_on_unix;
    // The external attributes; none: libzip's default (a regular file, 0644).
    std::optional<std::uint32_t> attributes{};
    std::optional<std::string> password{}; // encrypted with the traditional PKWARE method
};

// The largest file the archive check takes (20 MiB), and `size` zero bytes, content that a
// compressed entry holds in a few bytes.
inline constexpr std::size_t mib20 = 20'971'520;
inline std::string zeros(std::size_t size) {
    return std::string(size, '\0');
}

// The external attributes of a Unix entry with this mode.
constexpr std::uint32_t unix_attributes(std::uint32_t mode) {
    return mode << 16;
}

class ZipBuilder {
public:
    ZipBuilder& file(std::string name, std::string content);
    ZipBuilder& folder(std::string name);
    ZipBuilder& entry(ZipEntry entry);

    // The archive's bytes, entries in the order they were added.
    std::string bytes() const;

private:
    std::vector<ZipEntry> entries_;
};

// Changes an archive that ZipBuilder wrote, in the central directory and in the local header of
// the entry at `index` alike.
void patch_declared_size(std::string& archive, std::size_t index, std::uint32_t size);
void patch_method(std::string& archive, std::size_t index, std::uint16_t method);
// The new name must be as long as the old one.
void patch_name(std::string& archive, std::size_t index, const std::string& name);

} // namespace zuv::installer::test
