#include "storage/atomic_write.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/durable_file.hpp"
#include "platform/make_directories.hpp"
#include "platform/system_random.hpp"

namespace zuv::storage {
namespace {

constexpr unsigned private_file_mode = 0600;
constexpr unsigned private_folder_mode = 0700;
constexpr unsigned shared_file_mode = 0666;   // less the umask
constexpr unsigned shared_folder_mode = 0777; // less the umask
constexpr unsigned permission_bits = 0777;
constexpr int name_attempts = 65536;
constexpr int attempts_before_reseed = 3;

__extension__ using uint128 = unsigned __int128;

// wyrand: a fast generator for temporary names, which only have to avoid collisions.
class NameGenerator {
public:
    explicit NameGenerator(std::uint64_t seed) : state_(seed) {}

    void reseed(std::uint64_t seed) { state_ = seed; }

    std::uint64_t next() {
        state_ += 0x2d358dccaa6c78a5ULL;
        const uint128 product = static_cast<uint128>(state_) * (state_ ^ 0x8bb84b93962eacc9ULL);
        return static_cast<std::uint64_t>(product >> 64) ^ static_cast<std::uint64_t>(product);
    }

    // Uniform below `bound`, by multiplication with rejection against bias.
    std::uint64_t below(std::uint64_t bound) {
        const std::uint64_t threshold = (0 - bound) % bound;
        for (;;) {
            const uint128 product = static_cast<uint128>(next()) * bound;
            if (static_cast<std::uint64_t>(product) >= threshold) {
                return static_cast<std::uint64_t>(product >> 64);
            }
        }
    }

    std::string temporary_name() {
        static constexpr std::string_view alphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        // The program's own prefix, so that a leftover of a crash is known as ours.
        std::string name = ".zuv-tmp-";
        for (int i = 0; i < 6; ++i) {
            name += alphabet[below(alphabet.size())];
        }
        return name;
    }

private:
    std::uint64_t state_;
};

std::uint64_t clock_and_thread_seed(const void* stack_address) {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const std::size_t thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
    std::uint64_t seed = static_cast<std::uint64_t>(ticks);
    seed ^= static_cast<std::uint64_t>(thread) * 0x9e3779b97f4a7c15ULL;
    seed ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(stack_address)) << 1;
    return seed;
}

std::optional<std::uint64_t> system_seed() {
    std::array<unsigned char, 8> bytes{};
    if (!platform::fill_system_random(bytes)) {
        return std::nullopt;
    }
    std::uint64_t seed = 0;
    for (const unsigned char byte : bytes) {
        seed = (seed << 8) | byte;
    }
    return seed;
}

// The temporary file, deleted unless it was moved into place.
class TemporaryFile {
public:
    TemporaryFile(std::filesystem::path path, platform::DurableFile file)
        : path_(std::move(path)), file_(std::move(file)) {}
    TemporaryFile(TemporaryFile&& other) noexcept
        : path_(std::move(other.path_)), file_(std::move(other.file_)),
          persisted_(std::exchange(other.persisted_, true)) {}
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!persisted_) {
            (void)file_.close();
            std::error_code ignored;
            std::filesystem::remove(path_, ignored);
        }
    }

    const std::filesystem::path& path() const { return path_; }
    platform::DurableFile& file() { return file_; }
    void mark_persisted() { persisted_ = true; }

private:
    std::filesystem::path path_;
    platform::DurableFile file_;
    bool persisted_ = false;
};

std::expected<TemporaryFile, std::string> create_temporary(const std::filesystem::path& folder,
                                                           unsigned mode) {
    const int seed_anchor = 0;
    NameGenerator names(clock_and_thread_seed(&seed_anchor));
    for (int attempt = 0; attempt < name_attempts; ++attempt) {
        if (attempt == attempts_before_reseed) {
            if (const auto seed = system_seed()) {
                names.reseed(*seed);
            }
        }
        std::filesystem::path path = folder / names.temporary_name();
        auto created = platform::DurableFile::create_new(path, mode);
        if (created) {
            return TemporaryFile(std::move(path), std::move(*created));
        }
        if (created.error() != std::errc::file_exists) {
            return std::unexpected(created.error().message());
        }
    }
    return std::unexpected(std::string("too many temporary files exist"));
}

// The permission bits of the file being replaced, when there is one.
std::optional<unsigned> replaced_mode(const std::filesystem::path& target) {
    std::error_code error;
    const auto status = std::filesystem::status(target, error);
    if (error || status.type() != std::filesystem::file_type::regular) {
        return std::nullopt;
    }
    return static_cast<unsigned>(status.permissions()) & permission_bits;
}

} // namespace

std::expected<void, std::string> write_file_atomic(const std::filesystem::path& target,
                                                   std::string_view bytes,
                                                   const TrustedBases& bases,
                                                   NewFileAccess access) {
    if (target.empty() || !target.has_relative_path()) {
        return std::unexpected(std::string("Geçersiz hedef."));
    }
    if (auto checked = refuse_linked_target(target, bases); !checked) {
        return checked;
    }
    const std::filesystem::path parent = target.parent_path();
    const bool is_private = access == NewFileAccess::Private;
    if (auto made = platform::make_directories(parent, is_private ? private_folder_mode
                                                                  : shared_folder_mode);
        !made) {
        return std::unexpected(made.error().message());
    }

    // A replaced file keeps its bits (an agent's config holding tokens stays as private as it
    // was); a new private file is 0600; a new shared file follows the umask.
    const std::optional<unsigned> kept_mode = replaced_mode(target);
    const unsigned create_mode = kept_mode || is_private ? private_file_mode : shared_file_mode;
    auto temporary = create_temporary(parent.empty() ? "." : parent, create_mode);
    if (!temporary) {
        return std::unexpected(temporary.error());
    }
    platform::DurableFile& file = temporary->file();
    if (auto written = file.write_all(bytes); !written) {
        return std::unexpected(written.error().message() + " at path " +
                               temporary->path().string());
    }
    if (kept_mode) {
        if (auto moded = file.set_mode(*kept_mode); !moded) {
            return std::unexpected(moded.error().message());
        }
    }
    if (auto synced = file.sync(); !synced) {
        return std::unexpected(synced.error().message());
    }
    if (auto closed = file.close(); !closed) {
        return std::unexpected(closed.error().message());
    }
    if (auto moved = platform::replace_file(temporary->path(), target); !moved) {
        return std::unexpected("failed to persist temporary file: " + moved.error().message());
    }
    temporary->mark_persisted();
    // The new content is in place; flushing the folder makes the rename itself survive a
    // crash. Its failure cannot undo the replacement, so it is not reported as one.
    (void)platform::sync_directory(parent);
    return {};
}

} // namespace zuv::storage
