# libcurl for the WinINet stand-in, made from Debian's curl source (scripts/fetch-curl-source
# fetches it into .deps/curl-source) as a static library that speaks plain HTTP and nothing else.
# Debian's shared libcurl brings TLS, SSH, LDAP, RTMP, Kerberos and IDN libraries along, and
# loading and starting them costs the tray program about 7 MiB of resident memory for protocols
# it never speaks.
#
# It is built once per checkout and compiler configuration, at configure time, into
# .deps/libcurl/<key>, where the key covers the compiler, its flags, the source's version and
# this recipe: every build folder of the same compiler shares it, a clang build gets its own, and
# a lock keeps two configures at once from building into the same place.
#
# ZELMAR_SYSTEM_CURL builds against the system's shared libcurl instead (Debian's package).
option(ZELMAR_SYSTEM_CURL "Link the system's shared libcurl instead of the HTTP-only one" OFF)
find_package(Threads REQUIRED)

if(ZELMAR_SYSTEM_CURL)
  find_package(CURL REQUIRED)
  message(STATUS "libcurl: the system's, ${CURL_VERSION_STRING}")
  return()
endif()

set(ZELMAR_DEPS ${ZELMAR_ROOT}/.deps CACHE PATH "where fetched sources and the libraries made of them live")
set(curl_source ${ZELMAR_DEPS}/curl-source)
if(NOT EXISTS ${curl_source}/CMakeLists.txt OR NOT EXISTS ${curl_source}/debian/changelog)
  message(FATAL_ERROR "curl's source is not in ${curl_source}: run scripts/setup")
endif()
file(STRINGS ${curl_source}/debian/changelog curl_head LIMIT_COUNT 1)
string(REGEX REPLACE "^curl \\(([^)]+)\\).*" "\\1" curl_version "${curl_head}")

set(curl_options
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_LIBDIR=lib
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
  -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}
  "-DCMAKE_C_FLAGS=${CMAKE_C_FLAGS}")
string(SHA256 curl_key "${CMAKE_C_COMPILER_ID};${CMAKE_C_COMPILER_VERSION};${curl_version};${curl_options}")
string(SUBSTRING ${curl_key} 0 16 curl_key)
set(curl_prefix ${ZELMAR_DEPS}/libcurl/${curl_key})

file(MAKE_DIRECTORY ${ZELMAR_DEPS}/libcurl)
file(LOCK ${curl_prefix}.lock GUARD FILE TIMEOUT 1800)
if(NOT EXISTS ${curl_prefix}/done)
  message(STATUS "libcurl: building HTTP-only libcurl ${curl_version} with ${CMAKE_C_COMPILER_ID} ${CMAKE_C_COMPILER_VERSION} into ${curl_prefix}")
  set(curl_build ${curl_prefix}.build)
  file(REMOVE_RECURSE ${curl_build} ${curl_prefix})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${curl_source} -B ${curl_build} -G ${CMAKE_GENERATOR}
      -DCMAKE_INSTALL_PREFIX=${curl_prefix} ${curl_options}
    OUTPUT_FILE ${curl_prefix}.log ERROR_FILE ${curl_prefix}.log
    RESULT_VARIABLE failed)
  if(NOT failed)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${curl_build} --target install
      OUTPUT_FILE ${curl_prefix}.log ERROR_FILE ${curl_prefix}.log
      RESULT_VARIABLE failed)
  endif()
  if(failed)
    message(FATAL_ERROR "libcurl: the build failed; see ${curl_prefix}.log")
  endif()
  file(REMOVE_RECURSE ${curl_build})
  file(WRITE ${curl_prefix}/done "${curl_version}\n")
else()
  message(STATUS "libcurl: HTTP-only libcurl ${curl_version} from ${curl_prefix}")
endif()
file(LOCK ${curl_prefix}.lock RELEASE)

add_library(CURL::libcurl STATIC IMPORTED GLOBAL)
set_target_properties(CURL::libcurl PROPERTIES
  IMPORTED_LOCATION ${curl_prefix}/lib/libcurl.a
  INTERFACE_INCLUDE_DIRECTORIES ${curl_prefix}/include
  INTERFACE_COMPILE_DEFINITIONS CURL_STATICLIB
  INTERFACE_LINK_LIBRARIES Threads::Threads)
