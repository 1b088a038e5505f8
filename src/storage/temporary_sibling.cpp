/*
 * Creates a file under a random name and then either renames it over a target or removes it.
 * Creation draws names until one is free, replace closes and renames, and the destructor cleans up
 * unless in_place_ is set. That flag records whether the object still owns a file to remove, also
 * across moves.
 */
#include "storage/temporary_sibling.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "platform/system_random.hpp"

namespace zuv::storage {
namespace {

constexpr int name_attempts = 65536;
constexpr int names_before_reseed = 3;

__extension__ using uint128 = unsigned __int128;

// wyrand: a fast generator for temporary names, which only have to avoid collisions.
class NameGenerator {
public:
    explicit NameGenerator(std::uint64_t seed) : state_(seed) {}

    void reseed(std::uint64_t seed) { state_ = seed; }

    std::uint64_t next() {
        // The step is odd, so the state passes through all 2^64 values before it repeats.
        state_ += 0x2d358dccaa6c78a5ULL;
        const uint128 product = static_cast<uint128>(state_) * (state_ ^ 0x8bb84b93962eacc9ULL);
        return static_cast<std::uint64_t>(product >> 64) ^ static_cast<std::uint64_t>(product);
    }

    // Uniform below `bound`, by multiplication with rejection against bias.
    std::uint64_t below(std::uint64_t bound) {
        // This is 2^64 mod `bound`, as the unsigned 0 - bound wraps to 2^64 - bound. For 62 it is
        // 16, so a product whose low half is below 16 is drawn again. `bound` must not be zero.
        const std::uint64_t threshold = (0 - bound) % bound;
        for (;;) {
            const uint128 product = static_cast<uint128>(next()) * bound;
            if (static_cast<std::uint64_t>(product) >= threshold) {
                // The high half is the draw scaled from 2^64 down to `bound`, so it stays below
                // `bound`.
                return static_cast<std::uint64_t>(product >> 64);
            }
        }
    }

private:
    std::uint64_t state_;
};

std::uint64_t clock_and_thread_seed(const void* address) {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const std::size_t thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
    std::uint64_t seed = static_cast<std::uint64_t>(ticks);
    seed ^= static_cast<std::uint64_t>(thread) * 0x9e3779b97f4a7c15ULL;
    // Live states have different addresses, which sets apart generators started in the same tick
    // on the same thread.
    seed ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address)) << 1;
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

} // namespace

TemporaryNames random_temporary_names(std::string_view prefix) {
    struct State {
        std::string prefix;
        NameGenerator generator{0};
        int drawn = 0;
    };
    // Copies of the returned function share this state and continue one sequence instead of
    // repeating each other's names. Nothing locks it, so they must not be called from several
    // threads at once.
    auto state = std::make_shared<State>();
    state->prefix = prefix;
    state->generator.reseed(clock_and_thread_seed(state.get()));
    return [state] {
        static constexpr std::string_view alphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        // `drawn` is 0, 1 and 2 for the first three names, so this holds before the fourth. If the
        // system gives no seed, the old sequence goes on.
        if (state->drawn++ == names_before_reseed) {
            if (const auto seed = system_seed()) {
                state->generator.reseed(*seed);
            }
        }
        std::string name = state->prefix;
        for (int i = 0; i < 6; ++i) {
            name += alphabet[state->generator.below(alphabet.size())];
        }
        return name;
    };
}

std::expected<TemporarySibling, std::string>
TemporarySibling::create(const std::filesystem::path& folder, unsigned mode,
                         const TemporaryNames& names) {
    for (int attempt = 0; attempt < name_attempts; ++attempt) {
        std::filesystem::path path = folder / names();
        // Exclusive and without following a link: whatever holds the name is left alone.
        auto created = platform::DurableFile::create_new(path, mode);
        if (created) {
            return TemporarySibling(std::move(path), std::move(*created));
        }
        // Only a taken name is worth another draw; any other error ends the search at once.
        if (created.error() != std::errc::file_exists) {
            return std::unexpected(created.error().message());
        }
    }
    return std::unexpected(std::string("too many temporary files exist"));
}

// The source is marked as in place, so its destructor leaves the file to the new owner.
TemporarySibling::TemporarySibling(TemporarySibling&& other) noexcept
    : path_(std::move(other.path_)), file_(std::move(other.file_)),
      in_place_(std::exchange(other.in_place_, true)) {}

TemporarySibling::~TemporarySibling() {
    if (!in_place_) {
        (void)file_.close();
        // The overload with an error code reports a failed removal without throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
}

std::expected<void, std::error_code>
TemporarySibling::replace(const std::filesystem::path& target) {
    // Closing can still report a write error, so it comes before the rename and stops it; the old
    // target then stands.
    if (auto closed = file_.close(); !closed) {
        return closed;
    }
    if (auto moved = platform::replace_file(path_, target); !moved) {
        return moved;
    }
    // Set only after the rename succeeded: until then the destructor must still remove the file.
    in_place_ = true;
    return {};
}

} // namespace zuv::storage
