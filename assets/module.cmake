# The music module is a data file that the show reads from its working
# directory; a copy beside the demo executable lets the show run from the
# build directory. Regenerate the module itself with
# tools/music/make_module.py (the copy here only follows the committed file).
set(DEMO_MODULE_SOURCE ${CMAKE_CURRENT_LIST_DIR}/plomvastery.mod)
set(DEMO_MODULE_COPY ${CMAKE_BINARY_DIR}/plomvastery.mod)
add_custom_command(OUTPUT ${DEMO_MODULE_COPY}
  COMMAND ${CMAKE_COMMAND} -E copy ${DEMO_MODULE_SOURCE} ${DEMO_MODULE_COPY}
  DEPENDS ${DEMO_MODULE_SOURCE}
  COMMENT "Copying the music module beside the demo")
add_custom_target(demo_module ALL DEPENDS ${DEMO_MODULE_COPY})
