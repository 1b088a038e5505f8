#pragma once
// Where the checkout and the build folder are, for tests that read the tree's files or start the
// built programs. Only this library's own source knows the two paths, so the other test sources
// compile the same in every clone and build folder.

#include <filesystem>

namespace zuv::testing {

// The repository's top folder (the one with the top CMakeLists.txt).
const std::filesystem::path& source_folder();

// The build folder the tests were built into (the built programs lie at its top).
const std::filesystem::path& build_folder();

} // namespace zuv::testing
