/*
 * Wraps libzip's C handles in owning C++ objects and turns its error reports into strings.
 * `ZipReader::open` builds a source over the caller's bytes and an archive over that source; the
 * archive then answers for entries by index and opens a `ZipEntryStream` for each content. Error
 * texts are copied into strings before the libzip object that holds them is released.
 */
#include "installer/archive/zip_reader.hpp"

#include <zip.h>

namespace zuv::installer {
namespace {

// libzip's text for one of its error codes.
std::string libzip_text(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace

void ZipEntryStream::Close::operator()(zip_file* file) const {
    (void)zip_fclose(file);
}

// Discarding frees the archive without writing changes back, unlike `zip_close`.
void ZipReader::Discard::operator()(zip* archive) const {
    zip_discard(archive);
}

std::expected<std::size_t, std::string> ZipEntryStream::read(std::span<char> buffer) {
    const zip_int64_t got = zip_fread(file_.get(), buffer.data(), buffer.size());
    if (got < 0) {
        return std::unexpected(std::string(zip_file_strerror(file_.get())));
    }
    return static_cast<std::size_t>(got);
}

std::expected<ZipReader, std::string> ZipReader::open(std::string_view bytes) {
    // libzip takes an empty source for a new, empty archive; downloaded bytes are no such thing.
    if (bytes.empty()) {
        return std::unexpected(libzip_text(ZIP_ER_NOZIP));
    }
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays the caller's.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return std::unexpected(std::move(text));
    }
    // On success the archive owns the source, so `Discard` releases both.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        // A source that no archive took over stays the caller's to free.
        zip_source_free(source);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return std::unexpected(std::move(text));
    }
    zip_error_fini(&error);
    return ZipReader(archive);
}

std::uint64_t ZipReader::entry_count() const {
    const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
    // A negative count, libzip's sign of failure, reads as no entries.
    return count < 0 ? 0 : static_cast<std::uint64_t>(count);
}

std::expected<ZipEntryInfo, std::string> ZipReader::entry(std::uint64_t index) const {
    zip_t* archive = archive_.get();
    // The raw flag keeps libzip from converting the name's encoding; `entry_name_text` decides on
    // that later.
    const char* name = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (name == nullptr) {
        return std::unexpected(std::string(zip_strerror(archive)));
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &stat) != 0) {
        return std::unexpected(std::string(zip_strerror(archive)));
    }
    ZipEntryInfo info{.raw_name = name};
    // libzip marks which fields it filled in; without a size `declared_size` stays 0.
    if ((stat.valid & ZIP_STAT_SIZE) != 0) {
        info.declared_size = stat.size;
    }
    if (zip_file_get_external_attributes(archive, index, 0, &info.made_by,
                                         &info.external_attributes) != 0) {
        return std::unexpected(std::string(zip_strerror(archive)));
    }
    return info;
}

std::expected<ZipEntryStream, std::string> ZipReader::open_entry(std::uint64_t index) {
    // No flags: libzip decompresses and checks the CRC while reading, so damaged content can still
    // fail in `read` after a successful open.
    zip_file_t* file = zip_fopen_index(archive_.get(), index, 0);
    if (file == nullptr) {
        return std::unexpected(std::string(zip_strerror(archive_.get())));
    }
    return ZipEntryStream(file);
}

} // namespace zuv::installer
