# The package's release is the program's version everywhere it is named: the
# top entry of debian/changelog, the newest release of the AppStream metainfo
# (on the day of that entry) and the footer of every manual page.
# Run with cmake -DSOURCE_DIR=... -DVERSION=... -DMETAINFO=... -P
set(problems "")

file(STRINGS "${SOURCE_DIR}/debian/changelog" top LIMIT_COUNT 1)
if(NOT top MATCHES "^yorvex \\(([^)]+)\\) [a-z-]+")
  string(APPEND problems "\n  debian/changelog does not start with an entry of yorvex: '${top}'")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  string(APPEND problems "\n  debian/changelog is at ${CMAKE_MATCH_1}")
endif()

# " -- Name <address>  Thu, 31 Dec 2026 04:00:00 +0000" as 2026-12-31
file(STRINGS "${SOURCE_DIR}/debian/changelog" trailer REGEX "^ -- " LIMIT_COUNT 1)
set(released "")
if(trailer MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months "${CMAKE_MATCH_2}" month)
  math(EXPR month "${month} + 1")
  set(day "${CMAKE_MATCH_1}")
  set(year "${CMAKE_MATCH_3}")
  foreach(part month day)
    string(LENGTH "${${part}}" length)
    if(length EQUAL 1)
      set(${part} "0${${part}}")
    endif()
  endforeach()
  set(released "${year}-${month}-${day}")
endif()

file(READ "${METAINFO}" metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\" date=\"([^\"]+)\"")
  string(APPEND problems "\n  the metainfo names no release with its date")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  string(APPEND problems "\n  the metainfo's newest release is ${CMAKE_MATCH_1}")
elseif(NOT CMAKE_MATCH_2 STREQUAL released)
  string(APPEND problems "\n  the metainfo's release is of ${CMAKE_MATCH_2}, debian/changelog's of '${released}'")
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
