# Run by ctest: building the demo target alone puts the music module back
# beside the demo, byte for byte the committed file. Expects BUILD_DIR and
# MODULE (the committed module).
set(copy ${BUILD_DIR}/plomvastery.mod)
file(REMOVE ${copy})
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target demo
  RESULT_VARIABLE built OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the demo target failed:\n${log}")
endif()
if(NOT EXISTS ${copy})
  message(FATAL_ERROR "the demo target did not put plomvastery.mod beside the demo")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${MODULE} ${copy} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "plomvastery.mod beside the demo is not the committed module")
endif()
