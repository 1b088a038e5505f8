// A dropped result of a fallible function must not compile: the test command builds this
// file and expects the compiler to stop at the ignored call. A deliberate drop compiles.

#include "storage/relative_path.hpp"

void drop_results() {
    static_cast<void>(zuv::storage::validate_relative_path("kept/on/purpose"));
#if ZUV_DROPPED_RESULT
    zuv::storage::validate_relative_path("dropped");
#endif
}
