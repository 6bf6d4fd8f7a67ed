# hh_warnings(target): our code compiles without warnings; third-party headers come in as SYSTEM.
function(hh_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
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
