# Warnings for the project's own targets (not for generated or third-party code).
add_library(zuv_warnings INTERFACE)
target_compile_options(zuv_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough
    # A dropped result of a fallible function is an error in every build.
    -Werror=unused-result)
if(ZUV_WARNINGS_AS_ERRORS)
    target_compile_options(zuv_warnings INTERFACE -Werror)
endif()
