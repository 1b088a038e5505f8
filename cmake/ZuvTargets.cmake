# zuv_library(NAME SOURCES... [DEPS targets...]): one static library per subsystem. Test builds
# (ZUV_TEST_HOOKS) define ZUV_TEST_HOOKS for every library and its users.
function(zuv_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    # Every library may use the header-only helpers of base (ZUV_TRY, the owners of C handles).
    if(NOT name STREQUAL "zuv_base")
        list(APPEND ARG_DEPS zuv_base)
    endif()
    if(NOT ARG_SOURCES)
        # A folder whose code is still to come: nothing to compile yet.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE zuv_warnings)
    if(ZUV_TEST_HOOKS)
        target_compile_definitions(${name} PUBLIC ZUV_TEST_HOOKS=1)
    endif()
    set_property(GLOBAL APPEND PROPERTY ZUV_ALL_LIBRARIES ${name})
endfunction()

# zuv_test(NAME SOURCES... [DEPS targets...]): one GoogleTest program, its cases registered
# with CTest one by one. The test command runs CTest under one virtual display.
function(zuv_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} zuv_test_support GTest::gtest GTest::gmock GTest::gtest_main
        zuv_warnings)
    # Where the sources and the built programs are, for tests that read or start them.
    target_compile_definitions(${name} PRIVATE
        ZUV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZUV_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}.")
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
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK zuv_build_folder)
    if(ARG_REFUSED_WITH)
        set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${ARG_REFUSED_WITH}")
    endif()
endfunction()
