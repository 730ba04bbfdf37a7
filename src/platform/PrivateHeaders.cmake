# Private headers: what only a service's own sources need (Bullet conversions, slot pools,
# backends, shader texts) lives in src/platform/<service>/internal/. Only that service's sources
# and its own tests (tests/platform/<service>/) include them; any other include stops the
# configuration, so no library can come to depend on another's insides.
file(GLOB_RECURSE fw_checked_sources
  ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/*.h ${CMAKE_SOURCE_DIR}/tests/*.cpp
  ${CMAKE_SOURCE_DIR}/bench/*.h ${CMAKE_SOURCE_DIR}/bench/*.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/*.h ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
foreach(source ${fw_checked_sources})
  file(STRINGS ${source} private_includes REGEX "^#include \"[a-z]+/internal/")
  file(RELATIVE_PATH where ${CMAKE_SOURCE_DIR} ${source})
  foreach(line ${private_includes})
    string(REGEX REPLACE "^#include \"([a-z]+)/internal/.*" "\\1" owner "${line}")
    if(NOT where MATCHES "^(src|tests)/platform/${owner}/")
      message(FATAL_ERROR "${where}: ${line}: a private header of ${owner}")
    endif()
  endforeach()
endforeach()
