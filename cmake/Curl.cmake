# libcurl for the WinINet stand-in, built from Debian's curl source (scripts/setup fetches it
# into .deps/curl) as a static library that speaks plain HTTP and nothing else. Debian's shared
# libcurl brings TLS, SSH, LDAP, RTMP, Kerberos and IDN libraries along, and loading and starting
# them costs the tray program about 7 MiB of resident memory for protocols it never speaks.
include(ExternalProject)
find_package(Threads REQUIRED)

set(ZELMAR_CURL_SOURCE ${ZELMAR_ROOT}/.deps/curl CACHE PATH "curl's source tree")
if(NOT EXISTS ${ZELMAR_CURL_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "curl's source is not in ${ZELMAR_CURL_SOURCE}: run scripts/setup")
endif()

set(CURL_PREFIX ${CMAKE_BINARY_DIR}/curl)
ExternalProject_Add(curl_http
  SOURCE_DIR ${ZELMAR_CURL_SOURCE}
  INSTALL_DIR ${CURL_PREFIX}
  CMAKE_ARGS
    -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
    -DCMAKE_INSTALL_LIBDIR=lib
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON
    -DBUILD_SHARED_LIBS=OFF
    -DBUILD_CURL_EXE=OFF
    -DBUILD_TESTING=OFF
    -DENABLE_MANUAL=OFF
    -DPICKY_COMPILER=OFF
    -DHTTP_ONLY=ON
    -DCURL_ENABLE_SSL=OFF
    -DCURL_USE_LIBSSH2=OFF
    -DCURL_USE_LIBPSL=OFF
    -DUSE_LIBIDN2=OFF
    -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON
    -DCURL_DISABLE_ALTSVC=ON
    -DCURL_DISABLE_HSTS=ON
    -DCURL_DISABLE_DOH=ON
    -DCURL_DISABLE_NETRC=ON
    -DENABLE_UNIX_SOCKETS=OFF
    -DENABLE_THREADED_RESOLVER=ON
  BUILD_ALWAYS ON # the sub-build finds out itself whether the source changed
  BUILD_BYPRODUCTS ${CURL_PREFIX}/lib/libcurl.a
  LOG_CONFIGURE ON
  LOG_BUILD ON
  LOG_INSTALL ON
  LOG_OUTPUT_ON_FAILURE ON)

file(MAKE_DIRECTORY ${CURL_PREFIX}/include)
add_library(CURL::libcurl STATIC IMPORTED GLOBAL)
set_target_properties(CURL::libcurl PROPERTIES
  IMPORTED_LOCATION ${CURL_PREFIX}/lib/libcurl.a
  INTERFACE_INCLUDE_DIRECTORIES ${CURL_PREFIX}/include
  INTERFACE_COMPILE_DEFINITIONS CURL_STATICLIB
  INTERFACE_LINK_LIBRARIES Threads::Threads)
add_dependencies(CURL::libcurl curl_http)
