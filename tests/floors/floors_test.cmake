# The floor check (core/floors.cmake) over small trees of one source each,
# with the table of the real ARCHITECTURE.md: what it lets pass, what it
# stops and how it names a crossing; then over the real tree.
#
#   cmake -DSCRIPT=<floors.cmake> -DTABLE=<ARCHITECTURE.md> -DWORK=<folder> -DROOT=<source root> -P floors_test.cmake

# Each case: the source's path, its include line, PASS or FAIL.
set(cases
    "ai/page.cpp|#include \"core/helpers/widgets.h\"|PASS"
    "ai/page.cpp|#include \"ai/ais_page.h\"|PASS"
    "ai/page.cpp|#include \"ui_ais_page.h\"|PASS"
    "scripts/generators/chase.cpp|#include \"events/eventsstore.h\"|PASS"
    "maintenance/commands.h|#include \"ai/ais_page.h\"|PASS"
    "mainwindow/tform1.cpp|#include \"maintenance/maintenance_commands.h\"|PASS"
    "core/shared/picker.cpp|#include \"core/helpers/listviews.h\"|PASS"
    "tests/ai/page_test.cpp|#include \"mainwindow/tform1.h\"|PASS"
    "ai/page.cpp|#include \"mainwindow/tform1.h\"|FAIL"
    "ai/page.h|  #  include \"mainwindow/tform1.h\"|FAIL"
    "objects/page.cpp|#include \"ai/ais_page.h\"|FAIL"
    "events/page.cpp|#include \"scripts/zrc_page.h\"|FAIL"
    "core/helpers/list.cpp|#include \"core/shared/editoroutput.h\"|FAIL"
    "core/shared/picker.cpp|#include \"scripts/scriptfiles.h\"|FAIL"
    "catalogue/table.cpp|#include \"core/document/xmldocument.h\"|FAIL"
    "script_editor/memo.cpp|#include \"scripts/zrcmemo.h\"|FAIL"
)

set(failures)
set(n 0)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 source)
  list(GET parts 1 line)
  list(GET parts 2 expected)
  math(EXPR n "${n} + 1")
  set(tree "${WORK}/case${n}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/${source}" "// a source\n${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -DTABLE=${TABLE} -P ${SCRIPT}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCH "\"[^\"]+\"" included "${line}")
  if(expected STREQUAL "PASS" AND NOT result EQUAL 0)
    list(APPEND failures "${source} with ${line}: stopped, should pass:\n${err}")
  elseif(expected STREQUAL "FAIL")
    if(result EQUAL 0)
      list(APPEND failures "${source} with ${line}: passed, should be stopped")
    else()
      string(FIND "${err}" "${source}: #include ${included}" named)
      if(named EQUAL -1)
        list(APPEND failures "${source} with ${line}: stopped without naming the file and the include:\n${err}")
      endif()
    endif()
  endif()
endforeach()

# The real tree keeps its floors.
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -DTABLE=${TABLE} -P ${SCRIPT}
                RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  list(APPEND failures "the source tree: ${err}")
endif()

if(failures)
  list(JOIN failures "\n" listed)
  message(FATAL_ERROR "${listed}")
endif()
message(STATUS "The floor check passed every case")
