# Precompiled headers: what nearly every file includes, parsed once per kind of target instead
# of once per file. Only three kinds of header go in: the standard library, the test and
# benchmark frameworks, and the object model (platform/object), whose headers rebuild everything
# when touched anyway. A header of a subsystem, the engine or the game must never go in:
# touching it would then rebuild every file of every target that uses the precompiled header.
#
# A precompiled header is only used by a compile with the flags it was made with; the targets
# that share one agree on them, and -Werror=invalid-pch turns a silent fallback to parsing
# everything into a failed build.

set(MARLUNE_PCH_STD
    <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
    <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <span> <string>
    <string_view> <type_traits> <unordered_map> <utility> <vector>)
set(MARLUNE_PCH_OBJECT_MODEL
    "\"platform/object/Component.h\"" "\"platform/object/GameObject.h\"" "\"platform/object/Reflection.h\""
    "\"platform/object/Transform.h\"" "\"platform/object/TypeBuilder.h\"" "\"platform/object/World.h\"")

# marlune_precompile(TARGET HEADERS header...) gives TARGET a precompiled header of its own;
# marlune_precompile(TARGET FROM NAME) uses the shared one NAME (marlune_shared_pch).
function(marlune_precompile target)
    cmake_parse_arguments(ARG "" "FROM" "HEADERS" ${ARGN})
    if(ARG_FROM)
        target_precompile_headers(${target} REUSE_FROM ${ARG_FROM})
    else()
        target_precompile_headers(${target} PRIVATE ${ARG_HEADERS})
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Werror=invalid-pch)
    endif()
endfunction()

# marlune_shared_pch(NAME HEADERS header... [LIBS library...] [OPTIONS option...]) makes a
# precompiled header for several targets, compiled with the include directories, definitions and
# options that LIBS and OPTIONS give (each target using it must have them too). An object library
# of its own makes it, so a target using it waits for that header alone, never for another
# target's objects or link.
function(marlune_shared_pch name)
    cmake_parse_arguments(ARG "" "" "HEADERS;LIBS;OPTIONS" ${ARGN})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Only the precompiled header ${name} is made from here.\n")
    add_library(${name} OBJECT ${source})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
    marlune_precompile(${name} HEADERS ${ARG_HEADERS})
endfunction()

# ccache caches compiles that use a precompiled header only when told that the header's
# macros, time stamps and fresh modification times do not change the result.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "(^|/)ccache$")
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CMAKE_CXX_COMPILER_LAUNCHER})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # clang writes the time it made a precompiled header into it.
        add_compile_options(-Xclang -fno-pch-timestamp)
    endif()
endif()
