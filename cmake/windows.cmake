# What only the Windows build adds: the executable's name, the resource
# script compiled into it, and the helper that the Wine tests drive it with.
set_target_properties(yorvex PROPERTIES OUTPUT_NAME Yorvex)
set(yorvex_rc "${PROJECT_SOURCE_DIR}/res/yorvex.rc")
target_sources(yorvex PRIVATE "${yorvex_rc}")
# The script includes wxWidgets' own resources (cursors, images) too.
set_property(SOURCE "${yorvex_rc}" TARGET_DIRECTORY yorvex APPEND PROPERTY COMPILE_DEFINITIONS YORVEX_WX_RC)
set_property(SOURCE "${yorvex_rc}" TARGET_DIRECTORY yorvex APPEND PROPERTY INCLUDE_DIRECTORIES
             "${PROJECT_SOURCE_DIR}/res" "${PROJECT_SOURCE_DIR}/res/include" "${PROJECT_BINARY_DIR}/res"
             "${PROJECT_BINARY_DIR}/res/include")
# The manifest is made by res/; the script takes it in as a file.
set_property(SOURCE "${yorvex_rc}" TARGET_DIRECTORY yorvex APPEND PROPERTY OBJECT_DEPENDS "${YORVEX_MANIFEST}")

add_subdirectory(tests/windows)
