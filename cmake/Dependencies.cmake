# Every library comes from Debian packages installed by scripts/setup.sh.
option(HH_LIBCXX "Build against clang's libc++ (the clang-libcxx preset)" OFF)
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
# Debian's BulletConfig.cmake has a broken include path; pkg-config is reliable.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# libstb already holds the implementations of stb_image, stb_image_write and stb_truetype.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Debian's libfmt.so and libgtest.a are built for libstdc++: with libc++ fmt is used header-only
# and GoogleTest comes from scripts/gtest-libcxx.sh's cache (built from Debian's sources).
set(HH_FMT_TARGET fmt::fmt)
if(HH_LIBCXX)
  set(HH_FMT_TARGET fmt::fmt-header-only)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(hh_cache "$ENV{XDG_CACHE_HOME}")
  else()
    set(hh_cache "$ENV{HOME}/.cache")
  endif()
  set(GTest_ROOT "${hh_cache}/halohorns-libcxx/googletest")
  if(HH_BUILD_TESTS AND NOT EXISTS "${GTest_ROOT}/.built-from")
    message(FATAL_ERROR "GoogleTest for libc++ is missing from ${GTest_ROOT}: run scripts/setup.sh")
  endif()
endif()

if(HH_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(HH_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
