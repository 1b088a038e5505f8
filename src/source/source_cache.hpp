#pragma once
// The source cache: one file per request URL in the cache folder, named by the SHA-256 of the
// URL's serialised text in lower-case hexadecimal and ".json", holding the reply's Envelope as
// compact JSON (around the reply's own text where written back it would not fit). Nothing here
// fails towards the caller: a file that cannot be read, is longer than 2 MiB + 1 KiB or is no
// envelope counts as no cached copy (and stays where it is), and a store that fails at any step is
// skipped.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "source/envelope.hpp"
#include "source/source_client.hpp"
#include "source/text_envelope.hpp"

namespace zuv::source {

inline constexpr std::size_t cache_file_limit = 2'098'176;
// The most bytes the cache folder's ".json" files may hold together before a store.
inline constexpr std::uint64_t cache_budget = 50'331'648;

std::filesystem::path source_cache_file(const std::filesystem::path& cache_dir,
                                        std::string_view url);

std::optional<Envelope> read_cached_envelope(const std::filesystem::path& file);
// The same copy with its data kept as text (text_envelope.hpp).
std::optional<TextEnvelope> read_cached_text_envelope(const std::filesystem::path& file);

// Makes the folder, prunes it, writes the envelope compact into a new ".tmp" file of six random
// letters or digits in the folder and renames that over `file`. When that text would be longer
// than a cache file may be read, the envelope is written around `reply_text`, the reply's own
// text, instead: written back, a reply can grow (`1e15` becomes `1000000000000000.0`), while its
// own text within the reply limit always leaves a readable file.
void store_cached_envelope(const std::filesystem::path& cache_dir,
                           const std::filesystem::path& file, const Envelope& envelope,
                           std::string_view reply_text, const CacheRemover& remove);
// The same store of an envelope whose data is already in the written form.
void store_cached_envelope(const std::filesystem::path& cache_dir,
                           const std::filesystem::path& file, const TextEnvelope& envelope,
                           std::string_view reply_text, const CacheRemover& remove);

// Deletes the oldest ".json" files of the folder (by last modification, the listing's order
// among equal times) until their sizes add up to less than the budget. Folders, links and
// files of any other extension are neither counted nor touched; a file that cannot be deleted
// is passed over.
void prune_source_cache(const std::filesystem::path& cache_dir, const CacheRemover& remove,
                        std::uint64_t budget = cache_budget);

} // namespace zuv::source
