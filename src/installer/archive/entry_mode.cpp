/*
 * Turns an archive entry's external attributes into a Unix mode, and that mode into the few kinds
 * the archive check tells apart. The result of `entry_unix_mode` goes straight into `entry_type`,
 * which looks at the type bits alone. Attributes 0xA1FF0000 made on Unix give 0120777, whose type
 * bits 0120000 mean a link.
 */
#include "installer/archive/entry_mode.hpp"

namespace zuv::installer {
namespace {

constexpr std::uint8_t made_on_dos = 0;
constexpr std::uint8_t made_on_unix = 3;

constexpr std::uint32_t type_bits = 0170000;
constexpr std::uint32_t fifo = 0010000;
constexpr std::uint32_t character_device = 0020000;
constexpr std::uint32_t folder = 0040000;
constexpr std::uint32_t block_device = 0060000;
constexpr std::uint32_t regular_file = 0100000;
constexpr std::uint32_t symbolic_link = 0120000;
constexpr std::uint32_t socket = 0140000;
constexpr std::uint32_t set_id_and_sticky = 07000;

constexpr std::uint32_t dos_read_only = 0x01;
constexpr std::uint32_t dos_folder = 0x10;

} // namespace

std::optional<std::uint32_t> entry_unix_mode(std::uint8_t made_by, std::uint32_t attributes) {
    if (attributes == 0) {
        return std::nullopt;
    }
    if (made_by == made_on_dos) {
        std::uint32_t mode =
            (attributes & dos_folder) != 0 ? (folder | 0775) : (regular_file | 0664);
        if ((attributes & dos_read_only) != 0) {
            // A read-only file becomes 0100444, a read-only folder 040555.
            mode &= ~std::uint32_t{0222};
        }
        return mode;
    }
    const std::uint32_t high = attributes >> 16;
    // Without upper bits such a system gave no Unix mode; on Unix the same zero goes on as mode 0,
    // which `entry_type` calls plain.
    if (made_by != made_on_unix && high == 0) {
        return std::nullopt;
    }
    return high & ~set_id_and_sticky;
}

EntryType entry_type(std::optional<std::uint32_t> unix_mode) {
    if (!unix_mode) {
        return EntryType::plain;
    }
    switch (*unix_mode & type_bits) {
    case symbolic_link:
        return EntryType::link;
    case fifo:
    case character_device:
    case block_device:
    case socket:
        return EntryType::not_file;
    default:
        return EntryType::plain;
    }
}

} // namespace zuv::installer
