/*
 * Writes ZIP archives in memory with libzip and changes single header fields in the finished
 * bytes. The builder only collects entries; bytes() adds them to a new archive, lets closing it
 * write everything into a buffer, and copies that out. The patch functions work on the returned
 * string: they find the entry's two headers by walking the central directory and store the same
 * value in both. Their index is the entry's position in the order of adding, counted from 0.
 */
#include "installer/archive/zip_builder.hpp"

#include <stdexcept>

#include <zip.h>

namespace zuv::installer::test {
namespace {

[[noreturn]] void fail(const std::string& what, zip_t* archive) {
    throw std::runtime_error(what + ": " + (archive ? zip_strerror(archive) : "libzip"));
}

// ZIP numbers are little-endian, so the loop starts at the highest byte: 50 4B 01 02 reads as
// 0x02014b50. at() throws when the position lies past the end.
std::uint32_t read32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value =
            (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    }
    return value;
}

std::uint16_t read16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(at)) |
                                      (static_cast<unsigned char>(bytes.at(at + 1)) << 8));
}

void write_le(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.at(at + static_cast<std::size_t>(i)) = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

struct Headers {
    std::size_t central; // the entry's central directory record
    std::size_t local;   // its local header
};

// The records of the entry at `index`, found from the end of central directory record.
Headers headers_of(const std::string& archive, std::size_t index) {
    // The search runs backwards because the end record follows all entry data.
    const std::size_t end = archive.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos) {
        throw std::runtime_error("no end of central directory");
    }
    // Offset 16 of the end record holds the position where the central directory starts.
    std::size_t central = read32(archive, end + 16);
    for (std::size_t i = 0; i < index; ++i) {
        // A record is 46 fixed bytes plus its name, extra field and comment, whose lengths stand
        // at 28, 30 and 32. With the name SKILL.md and neither of the others, the next record is
        // 54 bytes on.
        central += 46 + read16(archive, central + 28) + read16(archive, central + 30) +
                   read16(archive, central + 32);
    }
    // An index past the last entry ends the walk on something other than a record, and this
    // signature check catches it.
    if (read32(archive, central) != 0x02014b50) {
        throw std::runtime_error("no central directory record");
    }
    return {central, read32(archive, central + 42)};
}

} // namespace

ZipBuilder& ZipBuilder::file(std::string name, std::string content) {
    return entry(ZipEntry{.name = std::move(name), .content = std::move(content)});
}

ZipBuilder& ZipBuilder::folder(std::string name) {
    return entry(ZipEntry{.name = std::move(name), .content = {}, .folder = true});
}

ZipBuilder& ZipBuilder::entry(ZipEntry entry) {
    entries_.push_back(std::move(entry));
    return *this;
}

std::string ZipBuilder::bytes() const {
    zip_error_t error;
    zip_error_init(&error);
    // The source starts empty and grows as libzip writes to it.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (archive == nullptr) {
        zip_source_free(buffer);
        throw std::runtime_error(zip_error_strerror(&error));
    }
    // Closing the archive releases its reference to the source. This extra one keeps the written
    // bytes readable afterwards and is given back by the last zip_source_free.
    zip_source_keep(buffer);
    for (const ZipEntry& entry : entries_) {
        zip_int64_t index = 0;
        if (entry.folder) {
            index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_GUESS);
        } else {
            // The source refers to the entry's content without copying it, and libzip reads it
            // only in zip_close. entries_ must therefore stay unchanged until then.
            zip_source_t* content =
                zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
            if (content == nullptr) {
                fail("content", archive);
            }
            index = zip_file_add(archive, entry.name.c_str(), content, ZIP_FL_ENC_GUESS);
            // libzip owns the content source once the entry is added; only after a failure must it
            // be freed here.
            if (index < 0) {
                zip_source_free(content);
            }
        }
        if (index < 0) {
            fail("adding " + entry.name, archive);
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (!entry.folder &&
            zip_set_file_compression(archive, at, entry.compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                     0) != 0) {
            fail("compression", archive);
        }
        if (entry.attributes && zip_file_set_external_attributes(archive, at, 0, entry.made_by,
                                                                 *entry.attributes) != 0) {
            fail("attributes", archive);
        }
        if (entry.password && zip_file_set_encryption(archive, at, ZIP_EM_TRAD_PKWARE,
                                                      entry.password->c_str()) != 0) {
            fail("encryption", archive);
        }
    }
    // Compression, encryption and writing all happen in this call, so the buffer holds no archive
    // before it.
    if (zip_close(archive) != 0) {
        fail("writing", archive);
    }
    std::string bytes;
    if (zip_source_open(buffer) == 0) {
        (void)zip_source_seek(buffer, 0, SEEK_END);
        // The position at the end of the source is the archive's size; the second seek goes back
        // to the start for reading.
        bytes.resize(static_cast<std::size_t>(zip_source_tell(buffer)));
        (void)zip_source_seek(buffer, 0, SEEK_SET);
        (void)zip_source_read(buffer, bytes.data(), bytes.size());
        (void)zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return bytes;
}

void patch_declared_size(std::string& archive, std::size_t index, std::uint32_t size) {
    const Headers at = headers_of(archive, index);
    // Only the uncompressed size changes, at 24 in the central record and 22 in the local header.
    // The compressed size stays correct, so the entry's data can still be found.
    write_le(archive, at.central + 24, size, 4);
    write_le(archive, at.local + 22, size, 4);
}

void patch_method(std::string& archive, std::size_t index, std::uint16_t method) {
    const Headers at = headers_of(archive, index);
    write_le(archive, at.central + 10, method, 2);
    write_le(archive, at.local + 8, method, 2);
}

void patch_name(std::string& archive, std::size_t index, const std::string& name) {
    const Headers at = headers_of(archive, index);
    // A name of another length would shift all bytes after it and make the stored offsets wrong.
    if (read16(archive, at.central + 28) != name.size() ||
        read16(archive, at.local + 26) != name.size()) {
        throw std::runtime_error("a patched name keeps its length");
    }
    archive.replace(at.central + 46, name.size(), name);
    archive.replace(at.local + 30, name.size(), name);
}

} // namespace zuv::installer::test
