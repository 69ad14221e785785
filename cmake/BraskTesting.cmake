# brask_add_test(<name> [CORE_ONLY] SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable, run by CTest offscreen with a private registry
# file, data folder and documents folder so no test touches the user's own.
# CORE_ONLY: widget-free code, run in a QCoreApplication. The main links Qt
# Core only; give LIBS a rules library and the test has no widget header on
# its include path either.
function(brask_add_test name)
  cmake_parse_arguments(ARG "CORE_ONLY" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_CORE_ONLY)
    target_link_libraries(${name} PRIVATE brask_coretestmain ${ARG_LIBS})
  else()
    target_link_libraries(${name} PRIVATE brask_testmain ${ARG_LIBS})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BRASK_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;BRASK_OUT_DIR=${BRASK_OUT_DIR}"
    TIMEOUT 600)
endfunction()
