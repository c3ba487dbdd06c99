# Installing the game as a desktop application; the Debian package (debian/)
# is made from these rules.
#
#   <prefix>/games/yorvex
#   <prefix>/games/yorvex-wordlist           a teacher's sheet made into aaa.dat
#   <prefix>/games/yorvex-teacher            the same in a window, lists saved and played
#   <prefix>/share/yorvex/aaa.dat           the word list, the game's working directory
#   <prefix>/share/applications/<id>.desktop  Path= is that folder, Exec= the game
#   <prefix>/share/applications/<teacher id>.desktop  Exec=yorvex-teacher %f, the sheets' types
#   <prefix>/share/icons/hicolor/NxN/apps/yorvex.png  (rules in res/)
#   <prefix>/share/metainfo/<id>.metainfo.xml, <teacher id>.metainfo.xml
#   <prefix>/share/man/man6/<program>.6, share/man/ja/man6/<program>.6
#   <prefix>/share/doc/yorvex/               the example sheet, licences
#
# The desktop entry and the metainfo are checked by desktop-file-validate and
# appstreamcli in the tests.

include(GNUInstallDirs)

set(YORVEX_APP_ID "io.github.yorvex.yorvex")
set(YORVEX_TEACHER_ID "io.github.yorvex.teacher")
set(YORVEX_SCREENSHOT_URL "" CACHE STRING
    "Web address of docs/screenshot.png for the AppStream metainfo (AppStream takes no local path); empty leaves the screenshot out")

# Every installed program: each has its manual page in English
# (docs/man/<program>.6) and Japanese (docs/man/ja/<program>.6).
set(YORVEX_PROGRAMS yorvex yorvex-wordlist yorvex-teacher)
# All are the game's programs, so they go where a system keeps its games.
set(YORVEX_INSTALL_GAMESDIR "games" CACHE STRING "Folder of the programs, relative to the prefix")
option(YORVEX_INSTALL_LICENSES
       "Install the licence texts into share/doc/yorvex (a Debian package has them in its copyright file)" ON)

set(yorvex_packaging_dir "${PROJECT_SOURCE_DIR}/packaging")
set(yorvex_generated_dir "${PROJECT_BINARY_DIR}/packaging")

# The metainfo does not depend on the prefix, so it is made once here.
if(YORVEX_SCREENSHOT_URL)
  set(YORVEX_SCREENSHOTS
"  <screenshots>
    <screenshot type=\"default\">
      <caption>The main window during a game</caption>
      <caption xml:lang=\"ja\">ゲーム中のメインウィンドウ</caption>
      <image>${YORVEX_SCREENSHOT_URL}</image>
    </screenshot>
  </screenshots>
")
else()
  set(YORVEX_SCREENSHOTS "")
endif()
set(yorvex_metainfo "${yorvex_generated_dir}/${YORVEX_APP_ID}.metainfo.xml")
configure_file("${yorvex_packaging_dir}/yorvex.metainfo.xml.in" "${yorvex_metainfo}" @ONLY)

# The desktop entry names the installed data folder, which is only known when
# installing (cmake --install --prefix may differ from the configured prefix).
# The copy made here, for the configured prefix, is the one the tests check.
set(YORVEX_PKGDATADIR "${CMAKE_INSTALL_FULL_DATADIR}/yorvex")
set(YORVEX_GAME "${CMAKE_INSTALL_PREFIX}/${YORVEX_INSTALL_GAMESDIR}/yorvex")
set(yorvex_desktop "${yorvex_generated_dir}/${YORVEX_APP_ID}.desktop")
configure_file("${yorvex_packaging_dir}/yorvex.desktop.in" "${yorvex_desktop}" @ONLY)

install(TARGETS ${YORVEX_PROGRAMS} RUNTIME DESTINATION ${YORVEX_INSTALL_GAMESDIR})
foreach(program IN LISTS YORVEX_PROGRAMS)
  install(FILES "${PROJECT_SOURCE_DIR}/docs/man/${program}.6" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES "${PROJECT_SOURCE_DIR}/docs/man/ja/${program}.6" DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man6)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/data/aaa.dat" DESTINATION ${CMAKE_INSTALL_DATADIR}/yorvex)

install(CODE "
  if(IS_ABSOLUTE \"${CMAKE_INSTALL_DATADIR}\")
    set(YORVEX_PKGDATADIR \"${CMAKE_INSTALL_DATADIR}/yorvex\")
  else()
    set(YORVEX_PKGDATADIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/yorvex\")
  endif()
  set(YORVEX_GAME \"\${CMAKE_INSTALL_PREFIX}/${YORVEX_INSTALL_GAMESDIR}/yorvex\")
  configure_file(\"${yorvex_packaging_dir}/yorvex.desktop.in\"
                 \"${yorvex_generated_dir}/install/${YORVEX_APP_ID}.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"${yorvex_generated_dir}/install/${YORVEX_APP_ID}.desktop\")
")
install(FILES "${yorvex_metainfo}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The teacher's window, whose entry names the installed program like the
# game's; made again when installing, for the prefix of the install.
set(YORVEX_TEACHER "${CMAKE_INSTALL_PREFIX}/${YORVEX_INSTALL_GAMESDIR}/yorvex-teacher")
set(yorvex_teacher_desktop "${yorvex_generated_dir}/${YORVEX_TEACHER_ID}.desktop")
set(yorvex_teacher_metainfo "${yorvex_generated_dir}/${YORVEX_TEACHER_ID}.metainfo.xml")
configure_file("${yorvex_packaging_dir}/yorvex-teacher.desktop.in" "${yorvex_teacher_desktop}" @ONLY)
configure_file("${yorvex_packaging_dir}/yorvex-teacher.metainfo.xml.in" "${yorvex_teacher_metainfo}" @ONLY)
install(CODE "
  set(YORVEX_TEACHER \"\${CMAKE_INSTALL_PREFIX}/${YORVEX_INSTALL_GAMESDIR}/yorvex-teacher\")
  configure_file(\"${yorvex_packaging_dir}/yorvex-teacher.desktop.in\"
                 \"${yorvex_generated_dir}/install/${YORVEX_TEACHER_ID}.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"${yorvex_generated_dir}/install/${YORVEX_TEACHER_ID}.desktop\")
")
install(FILES "${yorvex_teacher_metainfo}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The hicolor icons (share/icons/hicolor/NxN/apps/yorvex.png) are installed by res/.

install(FILES "${PROJECT_SOURCE_DIR}/docs/wordlist-example.csv" DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/yorvex)
if(EXISTS "${PROJECT_SOURCE_DIR}/docs/screenshot.png")
  install(FILES "${PROJECT_SOURCE_DIR}/docs/screenshot.png" DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/yorvex)
endif()
if(YORVEX_INSTALL_LICENSES)
  install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/yorvex)
  install(FILES "${PROJECT_SOURCE_DIR}/data/LICENSE.md" "${PROJECT_SOURCE_DIR}/data/CC-BY-SA-3.0.txt"
                "${PROJECT_SOURCE_DIR}/data/SCOWL-COPYRIGHT.txt"
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/yorvex/data)
endif()

if(BUILD_TESTING)
  add_test(NAME packaging.desktop_entry_is_valid COMMAND desktop-file-validate "${yorvex_desktop}")
  add_test(NAME packaging.metainfo_is_valid COMMAND appstreamcli validate --no-net --pedantic "${yorvex_metainfo}")
  add_test(NAME packaging.teacher_desktop_entry_is_valid COMMAND desktop-file-validate "${yorvex_teacher_desktop}")
  add_test(NAME packaging.teacher_metainfo_is_valid
           COMMAND appstreamcli validate --no-net --pedantic "${yorvex_teacher_metainfo}")
  # desktop-file-validate reports problems but still exits 0 for some of them.
  set_tests_properties(packaging.desktop_entry_is_valid packaging.teacher_desktop_entry_is_valid
                       PROPERTIES FAIL_REGULAR_EXPRESSION "error:|warning:")
  add_test(NAME packaging.install_layout
           COMMAND "${CMAKE_COMMAND}" -DBUILD_DIR=${PROJECT_BINARY_DIR}
                   -DPREFIX=${PROJECT_BINARY_DIR}/install-check -DAPP_ID=${YORVEX_APP_ID}
                   -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P "${PROJECT_SOURCE_DIR}/cmake/check-install.cmake")
  # Installing touches the generated desktop entry of the whole build folder.
  set_tests_properties(packaging.install_layout PROPERTIES RUN_SERIAL ON)
  add_test(NAME packaging.versions_agree
           COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
                   -DMETAINFO=${yorvex_metainfo} -P "${PROJECT_SOURCE_DIR}/cmake/check-versions.cmake")
  add_test(NAME packaging.teacher_versions_agree
           COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
                   -DMETAINFO=${yorvex_teacher_metainfo} -P "${PROJECT_SOURCE_DIR}/cmake/check-versions.cmake")

  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    add_test(NAME packaging.copyright_names_the_shipped_parts
             COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tests/packaging/copyright_test.py" "${PROJECT_SOURCE_DIR}")
    # The help text is the built program's, so the test follows any change to it.
    add_test(NAME packaging.wordlist_manual_pages_match_help
             COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tests/packaging/manpage_options_test.py"
                     $<TARGET_FILE:yorvex-wordlist> "${PROJECT_SOURCE_DIR}/docs/man/yorvex-wordlist.6"
                     "${PROJECT_SOURCE_DIR}/docs/man/ja/yorvex-wordlist.6")
    set_tests_properties(packaging.copyright_names_the_shipped_parts packaging.wordlist_manual_pages_match_help
                         PROPERTIES ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
  endif()
endif()
