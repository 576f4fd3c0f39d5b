# Every library comes from a package of packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(Fmt REQUIRED IMPORTED_TARGET fmt)
pkg_check_modules(EngineLibraries REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image glesv2 freetype2 openal libenet libcurl openssl zlib yaml-cpp spdlog)
pkg_check_modules(HostLibraries REQUIRED IMPORTED_TARGET cpp-httplib openssl nlohmann_json)
pkg_check_modules(Options REQUIRED IMPORTED_TARGET CLI11)
if(TARVEX_UNIT_TESTS)
    pkg_check_modules(GoogleTest REQUIRED IMPORTED_TARGET gmock gtest)
endif()
