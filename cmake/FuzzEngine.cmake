# libFuzzer's engine for the fuzz targets: the archive of Debian's libclang-rt-14-dev (or of
# another LLVM release), driven by GCC's own coverage instrumentation. Sets ZUV_LIBFUZZER_ARCHIVE
# (empty when there is none) and ZUV_FUZZ_AVAILABLE.
# Looked for again while the cached path names no file, so that installing the package later is
# enough.
if(NOT ZUV_LIBFUZZER_ARCHIVE OR NOT EXISTS "${ZUV_LIBFUZZER_ARCHIVE}")
    file(GLOB zuv_libfuzzer_candidates
        /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-${CMAKE_SYSTEM_PROCESSOR}.a
        /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-${CMAKE_SYSTEM_PROCESSOR}.a)
    set(zuv_libfuzzer_found "")
    if(zuv_libfuzzer_candidates)
        list(GET zuv_libfuzzer_candidates 0 zuv_libfuzzer_found)
    endif()
    set(ZUV_LIBFUZZER_ARCHIVE "${zuv_libfuzzer_found}" CACHE FILEPATH
        "libFuzzer's engine (libclang_rt.fuzzer) for the fuzz targets" FORCE)
endif()

if(ZUV_LIBFUZZER_ARCHIVE AND EXISTS "${ZUV_LIBFUZZER_ARCHIVE}" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND CMAKE_C_COMPILER_ID STREQUAL "GNU" AND CMAKE_OBJCOPY)
    set(ZUV_FUZZ_AVAILABLE ON)
else()
    set(ZUV_FUZZ_AVAILABLE OFF)
endif()
