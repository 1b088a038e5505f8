/*
 * Keeps replies on disk under a name hashed from their URL, so the same URL leads back to the same
 * file. Reading is bounded and turns failure into an empty optional. Both public stores go through
 * one template that makes the folder, prunes it, fills a temporary file and puts it in place of
 * the old copy; the compact_text overloads pick the writer for the envelope's type.
 */
#include "source/source_cache.hpp"

#include <array>
#include <string>

#include <sodium.h>

#include "platform/bounded_read.hpp"
#include "platform/make_directories.hpp"
#include "storage/temporary_sibling.hpp"

namespace zuv::source {
namespace {

constexpr unsigned cache_folder_mode = 0777; // less the umask
constexpr unsigned cache_file_mode = 0666;   // less the umask
// The cache's temporary files: ".tmp" and six letters or digits.
constexpr std::string_view temporary_prefix = ".tmp";

std::string sha256_hex(std::string_view bytes) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size());
    // The extra byte is for the NUL that sodium_bin2hex writes after the 64 digits; the returned
    // string leaves it off.
    std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    return std::string(hex.data(), crypto_hash_sha256_BYTES * 2);
}

// The envelope around the reply's own text, for data that written back would not fit a cache
// file.
template <class AnyEnvelope>
std::string around_reply_text(const AnyEnvelope& envelope, std::string_view reply_text) {
    // Time, staleness and warning carry over; only the data changes, from the written form to the
    // reply's own bytes.
    return write_text_envelope(TextEnvelope{.data = {std::string(reply_text)},
                                            .fetchedAt = envelope.fetchedAt,
                                            .stale = envelope.stale,
                                            .warning = envelope.warning});
}

std::string compact_text(const Envelope& envelope) {
    return write_envelope(envelope);
}

std::string compact_text(const TextEnvelope& envelope) {
    return write_text_envelope(envelope);
}

// The envelope's compact text, or the envelope around the reply's own text where that would not
// fit a cache file.
template <class AnyEnvelope>
std::string cache_file_text(const AnyEnvelope& envelope, std::string_view reply_text) {
    std::string text = compact_text(envelope);
    // Reading is bounded by the same limit, so a longer file would be stored and then never count
    // as a copy. Exactly 2,098,176 bytes still fits.
    if (text.size() <= cache_file_limit) {
        return text;
    }
    // A reply of up to 2,097,152 bytes leaves 1,024 bytes for the envelope's other fields.
    return around_reply_text(envelope, reply_text);
}

template <class AnyEnvelope>
void store(const std::filesystem::path& cache_dir, const std::filesystem::path& file,
           const AnyEnvelope& envelope, std::string_view reply_text, const CacheRemover& remove) {
    if (!platform::make_directories(cache_dir, cache_folder_mode)) {
        return;
    }
    // Runs before the new copy is in place, so that copy is not counted and the folder can end a
    // store above the budget.
    prune_source_cache(cache_dir, remove);
    // Made in the cache folder itself, since a rename works only within one file system.
    auto temporary = storage::TemporarySibling::create(
        cache_dir, cache_file_mode, storage::random_temporary_names(temporary_prefix));
    // A failed write returns before the replace, so a half-written envelope is not put under
    // `file`.
    if (!temporary || !temporary->file().write_all(cache_file_text(envelope, reply_text))) {
        return;
    }
    (void)temporary->replace(file);
}

} // namespace

std::filesystem::path source_cache_file(const std::filesystem::path& cache_dir,
                                        std::string_view url) {
    return cache_dir / (sha256_hex(url) + ".json");
}

std::optional<Envelope> read_cached_envelope(const std::filesystem::path& file) {
    const auto bytes = platform::read_file_bounded(file, cache_file_limit);
    if (!bytes) {
        return std::nullopt;
    }
    auto envelope = read_envelope(*bytes);
    if (!envelope) {
        return std::nullopt;
    }
    return std::move(*envelope);
}

std::optional<TextEnvelope> read_cached_text_envelope(const std::filesystem::path& file) {
    const auto bytes = platform::read_file_bounded(file, cache_file_limit);
    if (!bytes) {
        return std::nullopt;
    }
    return read_text_envelope(*bytes);
}

void store_cached_envelope(const std::filesystem::path& cache_dir,
                           const std::filesystem::path& file, const Envelope& envelope,
                           std::string_view reply_text, const CacheRemover& remove) {
    store(cache_dir, file, envelope, reply_text, remove);
}

void store_cached_envelope(const std::filesystem::path& cache_dir,
                           const std::filesystem::path& file, const TextEnvelope& envelope,
                           std::string_view reply_text, const CacheRemover& remove) {
    store(cache_dir, file, envelope, reply_text, remove);
}

} // namespace zuv::source
