# Every library comes from Debian packages installed by scripts/setup.sh.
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
if(HH_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(HH_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
