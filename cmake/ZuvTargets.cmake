# zuv_library(NAME SOURCES... [SEPARATE_SOURCES...] [DEPS targets...]): one static library per
# subsystem. Its SOURCES are compiled in batches (see zuv_unity_sources), which halves a build
# from an empty cache; a source with compile settings of its own goes in SEPARATE_SOURCES. Test
# builds (ZUV_TEST_HOOKS) define ZUV_TEST_HOOKS for every library and its users.
function(zuv_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;SEPARATE_SOURCES;DEPS" ${ARGN})
    # Every library may use the header-only helpers of base (ZUV_TRY, the owners of C handles).
    if(NOT name STREQUAL "zuv_base")
        list(APPEND ARG_DEPS zuv_base)
    endif()
    if(NOT ARG_SOURCES AND NOT ARG_SEPARATE_SOURCES)
        # A folder whose code is still to come: nothing to compile yet.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
        return()
    endif()
    zuv_unity_sources(batches ${name} ${ARG_SOURCES})
    add_library(${name} STATIC ${batches} ${ARG_SEPARATE_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE zuv_warnings)
    if(ZUV_TEST_HOOKS)
        target_compile_definitions(${name} PUBLIC ZUV_TEST_HOOKS=1)
    endif()
    set_property(GLOBAL APPEND PROPERTY ZUV_ALL_LIBRARIES ${name})
endfunction()

# Test code is most of a cold build and little of its run time: it is compiled unoptimised,
# which takes a third less time than -O1 and runs the tests as fast (the code they test is
# optimised), with line tables for the failure traces.
function(zuv_test_code target)
    target_compile_options(${target} PRIVATE -O0 -g1)
endfunction()

# zuv_unity_prelude(OUT SOURCE FOLDER): the #include lines at the top of SOURCE, written for a
# file in FOLDER (a header beside the source by its path from FOLDER). A batch includes its
# sources' headers before any source, so that one source's own names (a `json` alias, say) do not
# stand in the way of a header that the next source includes first.
function(zuv_unity_prelude out source folder)
    file(STRINGS ${source} lines LIMIT_COUNT 200)
    cmake_path(GET source PARENT_PATH source_folder)
    set(prelude "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^[ \t]*$" OR line MATCHES "^[ \t]*//" OR line MATCHES "^#pragma ")
            continue()
        elseif(line MATCHES "^#include \"([^\"]+)\"")
            set(header ${CMAKE_MATCH_1})
            if(EXISTS ${source_folder}/${header})
                file(RELATIVE_PATH header ${folder} ${source_folder}/${header})
            endif()
            string(APPEND prelude "#include \"${header}\"\n")
        elseif(line MATCHES "^#include <[^>]+>")
            string(APPEND prelude "${CMAKE_MATCH_0}\n")
        else()
            break()
        endif()
    endforeach()
    set(${out} "${prelude}" PARENT_SCOPE)
endfunction()

# zuv_unity_sources(OUT NAME SOURCES...): the sources joined into batch files of a few sources
# each, which include them by paths relative to the batch file; those paths, and so the compiled
# objects' cache keys, are the same in every clone whose build folder lies at the same place in it.
set(ZUV_UNITY_BATCH 8 CACHE STRING "How many sources are compiled as one unit")
function(zuv_unity_sources out name)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${name}.unity)
    set(batches "")
    set(headers "")
    set(bodies "")
    set(count 0)
    set(index 0)
    set(sources ${ARGN})
    list(LENGTH sources remaining)
    foreach(source ${sources})
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
        zuv_unity_prelude(prelude ${source} ${folder})
        string(APPEND headers "${prelude}")
        file(RELATIVE_PATH relative ${folder} ${source})
        string(APPEND bodies "#include \"${relative}\"\n")
        math(EXPR count "${count} + 1")
        math(EXPR remaining "${remaining} - 1")
        if(count EQUAL ZUV_UNITY_BATCH OR remaining EQUAL 0)
            set(batch ${folder}/batch_${index}.cpp)
            file(CONFIGURE OUTPUT ${batch} CONTENT "// Made by the build.\n${headers}\n${bodies}")
            list(APPEND batches ${batch})
            set(headers "")
            set(bodies "")
            set(count 0)
            math(EXPR index "${index} + 1")
        endif()
    endforeach()
    set(${out} ${batches} PARENT_SCOPE)
endfunction()

# zuv_test(NAME SOURCES... [DEPS targets...] [LABEL unit|integration|e2e] [TIMEOUT seconds]
# [SEPARATE_UNITS]): one GoogleTest program, its cases registered with CTest one by one, each with
# the label and time-out (30 s unless given). Its sources are compiled in batches, unless
# SEPARATE_UNITS keeps them apart. The test command runs CTest under one virtual display; an e2e
# case counts for one processor: its program spends much of the case waiting on timers, the fake
# peers and the driver, which a second case beside it fills.
function(zuv_test name)
    cmake_parse_arguments(ARG "SEPARATE_UNITS" "LABEL;TIMEOUT" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        return()
    endif()
    if(NOT ARG_LABEL)
        set(ARG_LABEL unit)
    endif()
    if(NOT ARG_LABEL MATCHES "^(unit|integration|e2e)$")
        message(FATAL_ERROR "zuv_test(${name}): LABEL must be unit, integration or e2e")
    endif()
    if(NOT ARG_TIMEOUT)
        if(ARG_LABEL STREQUAL "e2e")
            set(ARG_TIMEOUT 120)
        else()
            set(ARG_TIMEOUT 30)
        endif()
    endif()
    set(sources ${ARG_SOURCES})
    if(NOT ARG_SEPARATE_UNITS)
        zuv_unity_sources(sources ${name} ${ARG_SOURCES})
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} zuv_test_support GTest::gtest GTest::gmock GTest::gtest_main
        zuv_warnings)
    zuv_test_code(${name})
    set(properties LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT})
    # The real-program cases keep their place among the quick ones, in the order of the folders,
    # rather than a COST that starts them all first: they do not end the run (the fuzz runs,
    # seconds each, do), and a quick case fills the time that one beside it waits on its program.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}." PROPERTIES ${properties})
endfunction()

# zuv_build_test(NAME SOURCE DEFINE VALUE DEPS targets... [REFUSED_WITH text]): a test that
# builds SOURCE (with DEFINE=VALUE) as an object library outside the default build. With
# REFUSED_WITH the compiler must stop with that text; without it the build must succeed. The
# builds take turns, since they share the build folder.
function(zuv_build_test name)
    cmake_parse_arguments(ARG "" "SOURCE;DEFINE;VALUE;REFUSED_WITH" "DEPS" ${ARGN})
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${ARG_SOURCE})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} zuv_warnings)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINE}=${ARG_VALUE})
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${name})
    # A build of one unit against the built libraries: seconds, but ninja may first wait for the
    # folder's lock.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK zuv_build_folder LABELS unit TIMEOUT 120)
    if(ARG_REFUSED_WITH)
        set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${ARG_REFUSED_WITH}")
    endif()
endfunction()
