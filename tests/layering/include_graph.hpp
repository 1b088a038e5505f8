#pragma once
// The include graph of a source tree between its libraries, and each library's dependencies
// as its CMakeLists.txt declares them.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zuv::testing {

// The whole text of a source file (empty when it cannot be read).
std::string read_source_text(const std::filesystem::path& file);

// The library a path below src/ belongs to: its first folder, except the folders that are
// libraries of their own (app/program, shell/gtk, and each site area but site/client, as
// site_<area>); empty for files directly in src/.
std::string library_of(const std::string& path_below_src);

struct IncludeEdge {
    std::string from;    // library
    std::string to;      // library
    std::string file;    // the including file, below src/
    std::string include; // the included path as written
};

// Every quoted include of a .cpp, .hpp or .in file below `src` that names a file of another
// library.
std::vector<IncludeEdge> include_edges(const std::filesystem::path& src);

// The zuv_ dependencies of every zuv_library() call in the CMakeLists.txt files below `src`,
// by library (the target's name without "zuv_").
std::map<std::string, std::set<std::string>>
declared_dependencies(const std::filesystem::path& src);

// One line per include that the allowed table does not permit ("json -> app: json/a.hpp
// includes app/b.hpp"), and per library whose declared dependencies differ from what it
// includes.
std::vector<std::string>
layering_faults(const std::filesystem::path& src,
                const std::map<std::string, std::set<std::string>>& allowed,
                const std::set<std::string>& link_only);

} // namespace zuv::testing
