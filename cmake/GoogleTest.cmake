# GoogleTest for the Windows build. Debian's googletest package installs GoogleTest's source (in
# /usr/src/googletest) beside the Linux libraries; the Windows test binaries build it with the
# cross compiler, statically, like everything else they link.
set(ZELMAR_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source (Debian's googletest package)")
if(NOT EXISTS ${ZELMAR_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's source is not in ${ZELMAR_GOOGLETEST_SOURCE}: run scripts/setup")
endif()
set(BUILD_SHARED_LIBS OFF)
set(INSTALL_GTEST OFF)
# Before the project's warning options: they are for the project's own code.
add_subdirectory(${ZELMAR_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
