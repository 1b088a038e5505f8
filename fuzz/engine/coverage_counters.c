/* Edge counters for libFuzzer's engine from GCC's -fsanitize-coverage=trace-pc.
 *
 * GCC calls __sanitizer_cov_trace_pc() at the start of every basic block, but gives no table of
 * inline counters as clang's -fsanitize=fuzzer does. This file supplies both halves: each call
 * bumps the counter its caller's address hashes to, and the counters (with a PC table of the
 * same size, whose entries are slot numbers rather than addresses) are registered with the
 * engine before main. The engine's own __sanitizer_cov_trace_pc, which only refuses to run, is
 * weakened in the build's copy of the archive so that this one wins.
 *
 * This file itself is compiled without coverage or sanitizers. */

#include <stddef.h>
#include <stdint.h>

enum { slot_bits = 17, slot_count = 1 << slot_bits };

/* The engine reads these between runs; they are the only state of the file. */
static uint8_t counters[slot_count] __attribute__((aligned(64)));
static uintptr_t pc_table[2 * slot_count]; /* {pc, flags} per slot */

void __sanitizer_cov_8bit_counters_init(uint8_t* start, uint8_t* stop);
void __sanitizer_cov_pcs_init(const uintptr_t* start, const uintptr_t* stop);

void __sanitizer_cov_trace_pc(void) {
    const uint64_t pc = (uint64_t)(uintptr_t)__builtin_return_address(0);
    counters[(pc * 0x9E3779B97F4A7C15ull) >> (64 - slot_bits)]++;
}

/* GCC's trace-cmp also reports floating-point comparisons, which the engine has no use for. */
void __sanitizer_cov_trace_cmpf(float a, float b) {
    (void)a;
    (void)b;
}
void __sanitizer_cov_trace_cmpd(double a, double b) {
    (void)a;
    (void)b;
}

__attribute__((constructor)) static void register_counters(void) {
    for (size_t slot = 0; slot < slot_count; ++slot) {
        pc_table[2 * slot] = slot + 1;
        pc_table[2 * slot + 1] = 0; /* no slot is a function entry */
    }
    __sanitizer_cov_8bit_counters_init(counters, counters + slot_count);
    __sanitizer_cov_pcs_init(pc_table, pc_table + 2 * slot_count);
}
