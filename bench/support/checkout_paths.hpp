#pragma once
// Where the checkout and the built programs are, for benchmarks that read the test fixtures or
// start the programs. Only checkout_paths.cpp knows the paths, so the benchmarks' own sources
// compile the same in every clone and build folder.

#include <filesystem>

namespace zuv::bench {

// The repository's top folder.
std::filesystem::path source_folder();

// The built program and the bare GTK + WebKitGTK program the start-up benchmark compares.
std::filesystem::path program_path();
std::filesystem::path bare_program_path();

} // namespace zuv::bench
