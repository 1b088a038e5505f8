# zuv_embed_text(TARGET target INPUT file NAMESPACE ns FUNCTION name): compiles the text
# of a file into the target as `std::string_view ns::name()`.
function(zuv_embed_text)
    cmake_parse_arguments(ARG "" "TARGET;INPUT;NAMESPACE;FUNCTION" "" ${ARGN})
    get_filename_component(stem ${ARG_INPUT} NAME_WE)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/generated/${stem}_embedded.cpp)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${ARG_INPUT} -DOUTPUT=${output}
            -DNAMESPACE=${ARG_NAMESPACE} -DFUNCTION=${ARG_FUNCTION}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
        DEPENDS ${ARG_INPUT} ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
        VERBATIM)
    target_sources(${ARG_TARGET} PRIVATE ${output})
endfunction()
