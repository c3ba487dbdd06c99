# Installs a built tree into a scratch prefix and checks that the installed
# game would find its word list: the desktop entry's Path= must be the folder
# that holds aaa.dat, and its Exec= the installed game. Run with cmake -DBUILD_DIR=... -DPREFIX=... -DAPP_ID=... -P
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(desktop "${PREFIX}/share/applications/${APP_ID}.desktop")
foreach(path "${PREFIX}/games/yorvex" "${PREFIX}/games/yorvex-wordlist" "${PREFIX}/share/yorvex/aaa.dat" "${desktop}"
             "${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml"
             "${PREFIX}/share/man/man6/yorvex.6" "${PREFIX}/share/man/ja/man6/yorvex-wordlist.6"
             "${PREFIX}/share/doc/yorvex/data/LICENSE.md" "${PREFIX}/games/yorvex-teacher"
             "${PREFIX}/share/metainfo/io.github.yorvex.teacher.metainfo.xml"
             "${PREFIX}/share/man/man6/yorvex-teacher.6" "${PREFIX}/share/man/ja/man6/yorvex-teacher.6")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

file(STRINGS "${desktop}" path_line REGEX "^Path=")
if(NOT path_line STREQUAL "Path=${PREFIX}/share/yorvex")
  message(FATAL_ERROR "the desktop entry has '${path_line}', not the installed data folder ${PREFIX}/share/yorvex")
endif()
file(STRINGS "${desktop}" exec_line REGEX "^Exec=")
if(NOT exec_line STREQUAL "Exec=${PREFIX}/games/yorvex")
  message(FATAL_ERROR "the desktop entry has '${exec_line}', not the installed game ${PREFIX}/games/yorvex")
endif()
# The teacher's window takes the sheet a file manager gives it.
file(STRINGS "${PREFIX}/share/applications/io.github.yorvex.teacher.desktop" teacher_exec REGEX "^Exec=")
if(NOT teacher_exec STREQUAL "Exec=${PREFIX}/games/yorvex-teacher %f")
  message(FATAL_ERROR "the teacher's desktop entry has '${teacher_exec}', not the installed ${PREFIX}/games/yorvex-teacher %f")
endif()
file(STRINGS "${desktop}" icon_line REGEX "^Icon=")
string(REPLACE "Icon=" "" icon "${icon_line}")
file(GLOB icons "${PREFIX}/share/icons/hicolor/*/apps/${icon}.png")
if(EXISTS "${SOURCE_DIR}/res/icons" AND NOT icons)
  message(FATAL_ERROR "no hicolor icon named ${icon} was installed")
endif()
file(REMOVE_RECURSE "${PREFIX}")
