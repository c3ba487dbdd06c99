# The package's release is the program's version everywhere it is named: the
# top entry of debian/changelog, the newest release of the AppStream metainfo
# and the footer of every manual page.
# Run with cmake -DSOURCE_DIR=... -DVERSION=... -DMETAINFO=... -P
set(problems "")

file(STRINGS "${SOURCE_DIR}/debian/changelog" top LIMIT_COUNT 1)
if(NOT top MATCHES "^yorvex \\(([^)]+)\\) [a-z-]+")
  string(APPEND problems "\n  debian/changelog does not start with an entry of yorvex: '${top}'")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  string(APPEND problems "\n  debian/changelog is at ${CMAKE_MATCH_1}")
endif()

file(READ "${METAINFO}" metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\"")
  string(APPEND problems "\n  the metainfo names no release")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  string(APPEND problems "\n  the metainfo's newest release is ${CMAKE_MATCH_1}")
endif()

file(GLOB_RECURSE pages "${SOURCE_DIR}/docs/man/*.[1-9]")
if(NOT pages)
  string(APPEND problems "\n  no manual pages in docs/man")
endif()
foreach(page IN LISTS pages)
  file(STRINGS "${page}" th REGEX "^\\.TH ")
  if(NOT th MATCHES "\"yorvex ([^\"]+)\"" OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
    string(APPEND problems "\n  ${page}: '${th}'")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "not at version ${VERSION}:${problems}")
endif()
