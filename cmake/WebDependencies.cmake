# The WebAssembly build's libraries (scripts/web.sh): Bullet, SQLite and the stb implementations
# built with em++ by scripts/web-deps.sh into HH_WEB_DEPS, and the header-only libraries of the
# Debian -dev packages, under the same target names the native build uses.
set(HH_WEB_DEPS "" CACHE PATH "The folder scripts/web-deps.sh built the web libraries into")
if(NOT EXISTS "${HH_WEB_DEPS}/lib/libbullet.a")
  message(FATAL_ERROR "The web libraries are missing from '${HH_WEB_DEPS}': build with scripts/web.sh")
endif()

function(hh_web_library target)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

set(inc "${HH_WEB_DEPS}/include")
hh_web_library(fmt::fmt-header-only INCLUDES ${inc} DEFINES FMT_HEADER_ONLY=1)
hh_web_library(glm::glm INCLUDES ${inc})
hh_web_library(nlohmann_json::nlohmann_json INCLUDES ${inc})
hh_web_library(CLI11::CLI11 INCLUDES ${inc})
hh_web_library(SQLite::SQLite3 INCLUDES ${inc} LIBS "${HH_WEB_DEPS}/lib/libsqlite3.a")
hh_web_library(PkgConfig::BULLET INCLUDES ${inc}/bullet LIBS "${HH_WEB_DEPS}/lib/libbullet.a")
hh_web_library(PkgConfig::STB INCLUDES ${inc}/stb LIBS "${HH_WEB_DEPS}/lib/libstb.a")
# No pthreads: the web build runs the services' synchronous modes and starts no thread.
hh_web_library(Threads::Threads)
set(HH_FMT_TARGET fmt::fmt-header-only)
# The game throws and catches (file system errors, bad design data): emscripten's default would
# abort at the first throw.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
set(HH_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(HH_BUILD_BENCH OFF CACHE BOOL "" FORCE)
