execute_process(COMMAND ${GENERATOR} OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/cp932_table.generated.cpp
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${CMAKE_CURRENT_BINARY_DIR}/cp932_table.generated.cpp
                        ${COMMITTED} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "text/cp932_table.cpp differs from what tools/make-cp932-table.cpp writes now")
endif()
