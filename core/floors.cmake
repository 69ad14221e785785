# The floors of the house, checked: every #include "<room>/..." of a room's
# sources must name the room itself or one the table "What may include what"
# of ARCHITECTURE.md allows it. All headers are included by their path from
# the root with one include path, so the libraries alone would not stop an
# include up or sideways; this check does.
#
#   cmake -DROOT=<source root> [-DTABLE=<ARCHITECTURE.md>] [-DSTAMP=<file>] -P floors.cmake
#
# Fails naming each file and include that crosses the floors; on success it
# touches STAMP, so the build runs it again only when a source changes.

if(NOT ROOT)
  message(FATAL_ERROR "floors.cmake: ROOT (the source root) is not given")
endif()
if(NOT TABLE)
  set(TABLE "${ROOT}/ARCHITECTURE.md")
endif()

# The table: the rows "| `room` | `room`, `room` ... |" of its section.
file(READ "${TABLE}" text)
string(FIND "${text}" "## What may include what" start)
if(start EQUAL -1)
  message(FATAL_ERROR "floors.cmake: ${TABLE} has no section \"What may include what\"")
endif()
string(SUBSTRING "${text}" ${start} -1 text)
string(FIND "${text}" "\n## " end)
string(SUBSTRING "${text}" 0 ${end} section)
string(REGEX MATCHALL "\n\\| `[a-z_/]+` \\|[^\n]*" rows "${section}")
set(rooms)
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\n\\| `([a-z_/]+)` \\|(.*)$" matched "${row}")
  set(room "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "`[a-z_/]+`" allowed "${CMAKE_MATCH_2}")
  string(REPLACE "`" "" allowed "${allowed}")
  list(APPEND rooms "${room}")
  set("allowed:${room}" ${allowed})
endforeach()
if(NOT rooms)
  message(FATAL_ERROR "floors.cmake: the table of ${TABLE} lists no room")
endif()

# The room a path lies in: the longest room that is a folder of it, else "".
function(room_of path result)
  set(found "")
  foreach(room IN LISTS rooms)
    string(LENGTH "${room}" length)
    string(LENGTH "${found}" foundLength)
    string(FIND "${path}" "${room}/" at)
    if(at EQUAL 0 AND length GREATER foundLength)
      set(found "${room}")
    endif()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

set(crossings)
foreach(room IN LISTS rooms)
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${room}/*.cpp" "${ROOT}/${room}/*.h")
  foreach(source IN LISTS sources)
    # A deeper room lists its own files.
    room_of("${source}" owner)
    if(NOT owner STREQUAL room)
      continue()
    endif()
    file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"([^\"]+)\"" matched "${line}")
      set(included "${CMAKE_MATCH_1}")
      room_of("${included}" target)
      if(target STREQUAL "" OR target STREQUAL room)
        continue()
      endif()
      set(allowed FALSE)
      foreach(floor IN LISTS "allowed:${room}")
        string(FIND "${target}/" "${floor}/" at)
        if(at EQUAL 0)
          set(allowed TRUE)
        endif()
      endforeach()
      if(NOT allowed)
        list(APPEND crossings "  ${source}: #include \"${included}\" (${room} may not include ${target})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(crossings)
  list(JOIN crossings "\n" listed)
  message(FATAL_ERROR "Includes against the floors of ARCHITECTURE.md (\"What may include what\"):\n${listed}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
