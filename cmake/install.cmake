# Installing the game as a desktop application, and its Debian package.
#
#   <prefix>/bin/yorvex
#   <prefix>/bin/yorvex-wordlist             a teacher's sheet made into aaa.dat
#   <prefix>/share/yorvex/aaa.dat           the word list, the game's working directory
#   <prefix>/share/applications/<id>.desktop  Path= is that folder
#   <prefix>/share/icons/hicolor/NxN/apps/yorvex.png  (rules in res/)
#   <prefix>/share/metainfo/<id>.metainfo.xml
#   <prefix>/share/doc/yorvex/               licences
#
# The desktop entry and the metainfo are checked by desktop-file-validate and
# appstreamcli in the tests.

include(GNUInstallDirs)

set(YORVEX_APP_ID "io.github.yorvex.yorvex")
set(YORVEX_SCREENSHOT_URL "" CACHE STRING
    "Web address of docs/screenshot.png for the AppStream metainfo (AppStream takes no local path); empty leaves the screenshot out")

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
set(yorvex_desktop "${yorvex_generated_dir}/${YORVEX_APP_ID}.desktop")
configure_file("${yorvex_packaging_dir}/yorvex.desktop.in" "${yorvex_desktop}" @ONLY)

install(TARGETS yorvex yorvex-wordlist RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${PROJECT_SOURCE_DIR}/data/aaa.dat" DESTINATION ${CMAKE_INSTALL_DATADIR}/yorvex)

install(CODE "
  if(IS_ABSOLUTE \"${CMAKE_INSTALL_DATADIR}\")
    set(YORVEX_PKGDATADIR \"${CMAKE_INSTALL_DATADIR}/yorvex\")
  else()
    set(YORVEX_PKGDATADIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/yorvex\")
  endif()
  configure_file(\"${yorvex_packaging_dir}/yorvex.desktop.in\"
                 \"${yorvex_generated_dir}/install/${YORVEX_APP_ID}.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"${yorvex_generated_dir}/install/${YORVEX_APP_ID}.desktop\")
")
install(FILES "${yorvex_metainfo}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The hicolor icons (share/icons/hicolor/NxN/apps/yorvex.png) are installed by res/.

install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/docs/wordlist-example.csv"
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/yorvex)
if(EXISTS "${PROJECT_SOURCE_DIR}/docs/screenshot.png")
  install(FILES "${PROJECT_SOURCE_DIR}/docs/screenshot.png" DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/yorvex)
endif()
install(FILES "${PROJECT_SOURCE_DIR}/data/LICENSE.md" "${PROJECT_SOURCE_DIR}/data/CC-BY-SA-3.0.txt"
              "${PROJECT_SOURCE_DIR}/data/SCOWL-COPYRIGHT.txt"
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/yorvex/data)

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME "yorvex")
set(CPACK_PACKAGE_VENDOR "The Yorvex developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-chain game for Japanese speakers learning English")
set(CPACK_PACKAGE_DESCRIPTION
    "Mojitsugi (もじつぎ) is a one-window word-chain game: the player and the computer take turns, and each English word must begin with the last letter of the one before. Every word of its list of common English words carries a Japanese meaning.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "yorvex")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Yorvex developers <yorvex@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The shared libraries the program links (wxWidgets, GTK, the C++ runtime)
# are found by dpkg-shlibdeps; the icon theme and a Japanese font are what
# the window needs besides them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hicolor-icon-theme, fonts-ipafont-gothic | fonts-noto-cjk | fonts-vlgothic")
include(CPack)

if(BUILD_TESTING)
  add_test(NAME packaging.desktop_entry_is_valid COMMAND desktop-file-validate "${yorvex_desktop}")
  add_test(NAME packaging.metainfo_is_valid COMMAND appstreamcli validate --no-net --pedantic "${yorvex_metainfo}")
  # desktop-file-validate reports problems but still exits 0 for some of them.
  set_tests_properties(packaging.desktop_entry_is_valid PROPERTIES FAIL_REGULAR_EXPRESSION "error:|warning:")
  add_test(NAME packaging.install_layout
           COMMAND "${CMAKE_COMMAND}" -DBUILD_DIR=${PROJECT_BINARY_DIR}
                   -DPREFIX=${PROJECT_BINARY_DIR}/install-check -DAPP_ID=${YORVEX_APP_ID}
                   -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P "${PROJECT_SOURCE_DIR}/cmake/check-install.cmake")
  # Installing touches the generated desktop entry of the whole build folder.
  set_tests_properties(packaging.install_layout PROPERTIES RUN_SERIAL ON)
endif()
