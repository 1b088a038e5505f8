#pragma once
// SHA-256's compression function over whole 64-byte blocks: the processor's SHA instructions
// where it has them, else a portable form. The HMAC beside it (hmac_sha256.hpp) pads and
// chains; nothing here knows about messages.

#include <array>
#include <cstddef>
#include <cstdint>

namespace zuv::reports {

using Sha256State = std::array<std::uint32_t, 8>;

inline constexpr std::size_t sha256_block_bytes = 64;
inline constexpr Sha256State sha256_initial_state = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// Folds `count` blocks of 64 bytes at `blocks` into the state.
void sha256_blocks(Sha256State& state, const unsigned char* blocks, std::size_t count);

// The portable form alone, whatever the processor has: the tests hold both forms to the same
// answers.
void sha256_blocks_portable(Sha256State& state, const unsigned char* blocks, std::size_t count);

// Whether sha256_blocks uses the processor's SHA instructions on this machine.
bool sha256_uses_processor_instructions();

} // namespace zuv::reports
