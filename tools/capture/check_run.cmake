# Runs TOOL with ARGS (one string, split as a shell would) and fails unless it
# exits with STATUS and its STREAM (stdout or stderr) contains TEXT.
separate_arguments(args UNIX_COMMAND "${ARGS}")
set(ENV{SDL_VIDEODRIVER} dummy)
execute_process(COMMAND "${TOOL}" ${args} RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
string(FIND "${${STREAM}}" "${TEXT}" at)
if(NOT status STREQUAL STATUS OR at EQUAL -1)
  message(FATAL_ERROR "capture_frames ${ARGS}: status ${status} (want ${STATUS}), "
                      "want \"${TEXT}\" on ${STREAM}\nstdout:\n${stdout}\nstderr:\n${stderr}")
endif()
