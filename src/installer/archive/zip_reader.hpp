#pragma once
// A ZIP archive read from memory (libzip): its entries by index, with what the central
// directory says of each, and each entry's content decompressed as it is read. Every failure
// carries libzip's own text.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct zip;
struct zip_file;

namespace zuv::installer {

struct ZipEntryInfo {
    std::string raw_name;            // the stored name bytes, as they are
    std::uint64_t declared_size = 0; // the uncompressed size the entry declares
    std::uint8_t made_by = 0;        // the system that made it (ZIP "version made by")
    std::uint32_t external_attributes = 0;
};

// One entry opened for reading.
class ZipEntryStream {
public:
    // Up to `buffer.size()` bytes; 0 at the end of the content.
    [[nodiscard]] std::expected<std::size_t, std::string> read(std::span<char> buffer);

private:
    friend class ZipReader;
    struct Close {
        void operator()(zip_file* file) const;
    };
    explicit ZipEntryStream(zip_file* file) : file_(file) {}
    std::unique_ptr<zip_file, Close> file_;
};

class ZipReader {
public:
    // Reads the central directory of the archive in `bytes`, which must outlive the reader and
    // every stream it opens; nothing is copied. An empty buffer is no archive.
    [[nodiscard]] static std::expected<ZipReader, std::string> open(std::string_view bytes);

    std::uint64_t entry_count() const;
    [[nodiscard]] std::expected<ZipEntryInfo, std::string> entry(std::uint64_t index) const;
    // Opens the entry's content: an encrypted entry or an unsupported compression method
    // fails here.
    [[nodiscard]] std::expected<ZipEntryStream, std::string> open_entry(std::uint64_t index);

private:
    struct Discard {
        void operator()(zip* archive) const;
    };
    explicit ZipReader(zip* archive) : archive_(archive) {}
    std::unique_ptr<zip, Discard> archive_;
};

} // namespace zuv::installer
