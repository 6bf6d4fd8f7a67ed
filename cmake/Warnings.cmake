# hh_warnings(target): our code compiles without warnings; third-party headers come in as SYSTEM.
function(hh_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GNU only: clang has no -Wshadow=local and rejects the option.
    target_compile_options(${target} PRIVATE -Wshadow=local)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # g++ 12 at -O2/-O3 reports overlapping memcpy inside std::string's own concatenation
    # (a known false positive of that release); the warning says nothing about our code there.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(EMSCRIPTEN)
    # emscripten 3.1.6's libc++ 13 has coroutines only in <experimental/coroutine>
    # (engine/core/coroutine_compat.h), and clang 14 flags every co_await on them as deprecated.
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
  endif()
  if(HH_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# hh_library(name folder deps...): a static library of every source in a folder tree.
function(hh_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    # A folder that has no sources yet still gives a linkable library.
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  hh_warnings(${name})
endfunction()
