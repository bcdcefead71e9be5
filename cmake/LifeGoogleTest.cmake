# GoogleTest for the test suite, as the targets GTest::gtest and
# GTest::gtest_main. A native build uses the library Debian installs; a cross
# build cannot link that one, so it compiles GoogleTest for the target from
# the sources Debian's googletest package ships.
if(CMAKE_CROSSCOMPILING)
  set(LIFE_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH
      "GoogleTest's sources, compiled for the target in a cross build")
  if(NOT EXISTS "${LIFE_GTEST_SOURCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "No GoogleTest sources in ${LIFE_GTEST_SOURCE_DIR}: "
                        "install Debian's googletest package")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory("${LIFE_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
