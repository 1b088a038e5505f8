/*
 * Folds 64-byte blocks into a SHA-256 state by one of two routes with the same result. The entry
 * point asks once per process whether the processor has the needed instructions, then runs either
 * the vector form or the plain one. Both expand a block's 16 words into 64, run 64 rounds on a
 * working copy, and add that copy to the state, so each block depends on the ones before it.
 * Padding and the initial state are the caller's part.
 */
#include "reports/sha256_blocks.hpp"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace zuv::reports {
namespace {

constexpr std::array<std::uint32_t, 64> round_constants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Bits must be 1 to 31: with 0 the left shift would be by 32, which is undefined for a 32-bit
// value.
constexpr std::uint32_t rotate_right(std::uint32_t value, int bits) {
    return (value >> bits) | (value << (32 - bits));
}

// SHA-256 reads its words big-endian whatever the machine's byte order; bytes 01 02 03 04 give
// 0x01020304.
std::uint32_t big_endian_word(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

#if defined(__x86_64__)

// Four rounds at a time on the SHA extensions. The state is held as ABEF and CDGH, the layout
// the round instruction works in; each group of four message words is scheduled from the four
// groups before it.
__attribute__((target("sha,sse4.1,ssse3"))) void
sha256_blocks_sha_extensions(Sha256State& state, const unsigned char* blocks, std::size_t count) {
    // Reverses the bytes inside each 32-bit lane, turning the big-endian message words into the
    // little-endian lanes the processor adds.
    const __m128i byte_swap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0]));
    __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4]));
    // Names list the lanes from high to low. The load puts A in the lowest lane, and these four
    // steps regroup the eight words: ABEF takes the low half of CDAB and the high half of EFGH,
    // CDGH the two halves left over.
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);

    for (std::size_t block = 0; block < count; ++block) {
        const unsigned char* bytes = blocks + block * sha256_block_bytes;
        const __m128i abef_before = abef;
        const __m128i cdgh_before = cdgh;
        __m128i words[4];
        for (int group = 0; group < 4; ++group) {
            words[group] = _mm_shuffle_epi8(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * group)), byte_swap);
        }
        for (int group = 0; group < 16; ++group) {
            // The four vectors are a ring holding the last 16 message words. In group 4, slot 0
            // still has words 0 to 3, which are replaced by 16 to 19; the alignr supplies words 9
            // to 12, the t - 7 term. The first four groups use the block's own words.
            if (group >= 4) {
                const __m128i last = words[(group - 1) & 3];
                const __m128i partial =
                    _mm_add_epi32(_mm_sha256msg1_epu32(words[group & 3], words[(group - 3) & 3]),
                                  _mm_alignr_epi8(last, words[(group - 2) & 3], 4));
                words[group & 3] = _mm_sha256msg2_epu32(partial, last);
            }
            __m128i scheduled = _mm_add_epi32(
                words[group & 3],
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(&round_constants[4 * group])));
            // One instruction does two rounds with the two low lanes of the scheduled words. After
            // two rounds the old ABEF is the new CDGH, so the result goes into the other variable
            // and the roles swap; the second call swaps them back.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, scheduled);
            // Brings the two high lanes down for the second pair of rounds.
            scheduled = _mm_shuffle_epi32(scheduled, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, scheduled);
        }
        // Adds the state from before the block, lane by lane, which completes the compression and
        // chains the blocks.
        abef = _mm_add_epi32(abef, abef_before);
        cdgh = _mm_add_epi32(cdgh, cdgh_before);
    }

    // Undoes the regrouping from the top, so the state is stored again as A to D and E to H.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    dcba = _mm_blend_epi16(feba, dchg, 0xF0);
    hgfe = _mm_alignr_epi8(dchg, feba, 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), dcba);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), hgfe);
}

bool processor_has_sha_extensions() {
    __builtin_cpu_init();
    // Checks each feature named in the target attribute of the vector form, since running an
    // instruction the processor lacks would end the process.
    return __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1") &&
           __builtin_cpu_supports("ssse3");
}

#endif

} // namespace

void sha256_blocks_portable(Sha256State& state, const unsigned char* blocks, std::size_t count) {
    for (std::size_t block = 0; block < count; ++block) {
        const unsigned char* bytes = blocks + block * sha256_block_bytes;
        std::array<std::uint32_t, 64> w{};
        for (std::size_t t = 0; t < 16; ++t) {
            w[t] = big_endian_word(bytes + 4 * t);
        }
        // Each later word depends on those 2, 7, 15 and 16 places back, so they must be filled in
        // ascending order. Unsigned sums wrap modulo 2^32, as SHA-256 requires.
        for (std::size_t t = 16; t < 64; ++t) {
            const std::uint32_t s0 =
                rotate_right(w[t - 15], 7) ^ rotate_right(w[t - 15], 18) ^ (w[t - 15] >> 3);
            const std::uint32_t s1 =
                rotate_right(w[t - 2], 17) ^ rotate_right(w[t - 2], 19) ^ (w[t - 2] >> 10);
            w[t] = w[t - 16] + s0 + w[t - 7] + s1;
        }
        // The binding is to a copy, so the state keeps its old value until the rounds are added to
        // it below.
        auto [a, b, c, d, e, f, g, h] = state;
        for (std::size_t t = 0; t < 64; ++t) {
            const std::uint32_t s1 = rotate_right(e, 6) ^ rotate_right(e, 11) ^ rotate_right(e, 25);
            const std::uint32_t choice = (e & f) ^ (~e & g);
            const std::uint32_t t1 = h + s1 + choice + round_constants[t] + w[t];
            const std::uint32_t s0 = rotate_right(a, 2) ^ rotate_right(a, 13) ^ rotate_right(a, 22);
            const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
            // The shift runs from h back to a, so that each variable is read before it is
            // overwritten.
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + s0 + majority;
        }
        const Sha256State rounds = {a, b, c, d, e, f, g, h};
        for (std::size_t i = 0; i < state.size(); ++i) {
            state[i] += rounds[i];
        }
    }
}

bool sha256_uses_processor_instructions() {
#if defined(__x86_64__)
    // The processor is queried on the first call only; initialising a static local is thread-safe,
    // so concurrent first calls are fine.
    static const bool has = processor_has_sha_extensions();
    return has;
#else
    return false;
#endif
}

void sha256_blocks(Sha256State& state, const unsigned char* blocks, std::size_t count) {
#if defined(__x86_64__)
    if (sha256_uses_processor_instructions()) {
        sha256_blocks_sha_extensions(state, blocks, count);
        return;
    }
#endif
    sha256_blocks_portable(state, blocks, count);
}

} // namespace zuv::reports
