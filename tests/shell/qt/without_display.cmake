# Runs the program with an X display that does not exist and Qt arguments that would fail
# if they were read; it must exit with 0 and print nothing.
set(ENV{QT_QPA_PLATFORM} "xcb")
set(ENV{DISPLAY} ":4093")
unset(ENV{WAYLAND_DISPLAY})
execute_process(COMMAND ${QUB} -platform no-such-platform --bogus
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(NOT result STREQUAL "0" OR NOT out STREQUAL "" OR NOT err STREQUAL "")
  message(FATAL_ERROR "exit ${result}, output '${out}', errors '${err}'")
endif()
