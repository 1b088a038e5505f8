# GCC collects its own garbage from its first 128 MB on and again each time the heap grows by a
# third: the heavy units of this tree (the JSON toolkit's and the test framework's templates)
# spent close to a tenth of their compile time in collections that free little. Collecting from
# 512 MB on, and again only when the heap has doubled, saves most of that for about 300 MB more
# memory a unit (the heaviest near 1.1 GB). These settings change how fast GCC compiles, not what
# it makes.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(--param=ggc-min-expand=100 --param=ggc-min-heapsize=524288)
endif()
