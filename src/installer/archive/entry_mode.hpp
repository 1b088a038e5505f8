#pragma once
// What kind of file system entry an archive entry claims to be, read from the Unix mode in its
// external attributes.

#include <cstdint>
#include <optional>

namespace zuv::installer {

// The Unix mode of an entry: none when the external attributes are 0; their upper 16 bits,
// setuid, setgid and sticky cleared, when the entry was made on Unix, or on any system other
// than DOS when those bits are not all 0; for an entry made on DOS a made-up mode from its
// attributes (a folder 040775 or a file 0100664, without write bits when read-only), so that
// a DOS entry is never a link.
std::optional<std::uint32_t> entry_unix_mode(std::uint8_t made_by, std::uint32_t attributes);

enum class EntryType {
    plain,    // a file, a folder, or no type given
    link,     // a symbolic link
    not_file, // a FIFO, a character or block device, a socket
};

EntryType entry_type(std::optional<std::uint32_t> unix_mode);

} // namespace zuv::installer
