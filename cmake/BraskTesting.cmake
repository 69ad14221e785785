# brask_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable, run by CTest offscreen with a private registry
# file and documents folder so no test touches the user's own settings.
function(brask_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE brask_testmain ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BRASK_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;BRASK_OUT_DIR=${BRASK_OUT_DIR}"
    TIMEOUT 600)
endfunction()
