# What only the Windows build adds: the executable's name, the resource
# script compiled into it, and the helper that the Wine tests drive it with.
if(TARGET yorvex)
  set_target_properties(yorvex PROPERTIES OUTPUT_NAME Yorvex)
  if(EXISTS "${PROJECT_SOURCE_DIR}/res/yorvex.rc")
    target_sources(yorvex PRIVATE "${PROJECT_SOURCE_DIR}/res/yorvex.rc")
    # The script includes wxWidgets' own resources (cursors, images) too.
    set_property(SOURCE "${PROJECT_SOURCE_DIR}/res/yorvex.rc" TARGET_DIRECTORY yorvex APPEND PROPERTY
                 COMPILE_DEFINITIONS YORVEX_WX_RC)
    set_property(SOURCE "${PROJECT_SOURCE_DIR}/res/yorvex.rc" TARGET_DIRECTORY yorvex APPEND PROPERTY
                 INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}/res")
  endif()
endif()

add_subdirectory(tests/windows)
