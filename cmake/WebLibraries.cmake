# The libraries of the browser build. The host's JSON headers are reached through a directory
# of their own, so no other host header mixes with the toolchain's.
set(MARLUNE_HOST_JSON /usr/include/nlohmann)
if(NOT EXISTS ${MARLUNE_HOST_JSON}/json.hpp)
    message(FATAL_ERROR "nlohmann/json.hpp not found in /usr/include (scripts/setup installs it)")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host-include)
file(CREATE_LINK ${MARLUNE_HOST_JSON} ${CMAKE_BINARY_DIR}/host-include/nlohmann SYMBOLIC)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/host-include)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# Exceptions are caught at the load boundaries. They are the JavaScript-based kind: the native
# WebAssembly kind this toolchain emits uses the 'try' instruction, which browsers now warn is
# deprecated (it cannot emit the newer one); the JavaScript kind costs 30 KB more gzipped.
# The toolchain's C++ library has its coroutines under std::experimental.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# -O2: most of -O3's speed at a smaller wasm and a shorter build.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Components register themselves from static objects: their archives are linked whole.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
