# Fails when a folder includes a header of a layer above it, or when a layer
# that must not see wxWidgets includes one of its headers. Run by CTest:
#   cmake -DSOURCE_DIR=<source tree> -P cmake/check-layers.cmake
#
# What each folder may include besides its own headers: the layers below it,
# directly or not (README.md, "Layout").
set(allowed_text "")
set(allowed_dictionary text)
set(allowed_game dictionary text)
set(allowed_wordlist dictionary text)
set(allowed_res "")
set(allowed_toolkit text res)
set(allowed_ui game dictionary text toolkit res)
set(allowed_teacher wordlist dictionary text toolkit res)
set(allowed_app ui game dictionary text toolkit res)
set(allowed_testing game dictionary text)
set(layers text dictionary wordlist game res toolkit ui teacher app testing)
# The layers that are built and tested without any window.
set(without_toolkit text dictionary wordlist game res testing)

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(violations 0)
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
      string(REGEX MATCH "^[^/]+" top "${header}")
      if(header MATCHES "/" AND top IN_LIST layers AND NOT top STREQUAL layer
         AND NOT top IN_LIST allowed_${layer})
        message(SEND_ERROR "${name}: includes ${header}, a header of a layer above ${layer}/ or beside it")
        math(EXPR violations "${violations} + 1")
      endif()
      # The teacher's lists are tested without a window; only window/ sees wxWidgets.
      if(top STREQUAL "wx" AND (layer IN_LIST without_toolkit OR (layer STREQUAL "teacher" AND NOT name MATCHES "^teacher/window/")))
        message(SEND_ERROR "${name}: includes ${header}, but ${layer}/ never sees wxWidgets")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) against the layers")
endif()
message(STATUS "every include runs downwards")
