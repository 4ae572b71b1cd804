# Fails when a subsystem reaches up: a file under src/<subsystem>/ that includes a
# header of a subsystem above it in the order of the house, or a library of a
# subsystem that links a library of one above it. The floors, from the bottom up:
#
#   common, platform, project, culvert, engine and hydrology, input, energy, reports, shell
#
# engine and hydrology share a floor and neither includes the other: the solver and the
# discharges meet only in the culvert record below them and in the windows above.
# A subsystem includes its own headers and those of the floors below. Tests
# (src/<subsystem>/tests/, the test targets and the test fixtures) may reach across, and
# the shell's wiring reaches every floor from the top one. A folder of src/ without a
# floor fails too, so that a new subsystem is given its place here.
set(floors common platform project culvert "engine|hydrology" input energy reports shell)

set(i 0)
foreach(names IN LISTS floors)
  string(REPLACE "|" ";" names "${names}")
  foreach(name IN LISTS names)
    set(floor_of_${name} ${i})
  endforeach()
  math(EXPR i "${i} + 1")
endforeach()

set(offenders "")

# Notes `where` as an offender when subsystem `used` lies above `user` or beside it on
# its floor.
function(check_reach user used where)
  if(NOT DEFINED floor_of_${used} OR used STREQUAL user)
    return()
  endif()
  if(NOT floor_of_${used} LESS floor_of_${user})
    list(APPEND offenders "${where}")
    set(offenders "${offenders}" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB folders LIST_DIRECTORIES true RELATIVE "${SRC_DIR}" "${SRC_DIR}/*")
set(n_files 0)
foreach(sub IN LISTS folders)
  if(NOT IS_DIRECTORY "${SRC_DIR}/${sub}")
    continue()
  endif()
  if(NOT DEFINED floor_of_${sub})
    list(APPEND offenders "src/${sub}/ has no floor in the order of the house: give it one in tests/check_layers.cmake")
    continue()
  endif()

  # Includes of the subsystem's own files, its tests left out.
  file(GLOB_RECURSE files RELATIVE "${SRC_DIR}/${sub}" "${SRC_DIR}/${sub}/*.h" "${SRC_DIR}/${sub}/*.cpp")
  foreach(f IN LISTS files)
    if(f MATCHES "^tests/")
      continue()
    endif()
    math(EXPR n_files "${n_files} + 1")
    file(STRINGS "${SRC_DIR}/${sub}/${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][a-z_]+/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([a-z_]+)/.*$" "\\1" used "${line}")
      string(STRIP "${line}" line)
      check_reach(${sub} ${used} "src/${sub}/${f}: ${line}")
    endforeach()
  endforeach()

  # Link lines of the subsystem's libraries, test targets and fixtures left out.
  file(GLOB_RECURSE cmake_files "${SRC_DIR}/${sub}/CMakeLists.txt")
  foreach(cmake_file IN LISTS cmake_files)
    file(READ "${cmake_file}" text)
    string(REGEX MATCHALL "target_link_libraries\\([^)]*\\)" calls "${text}")
    foreach(call IN LISTS calls)
      string(REGEX REPLACE "[ \t\r\n]+" " " call "${call}")
      string(REGEX REPLACE "^target_link_libraries\\( *([^ )]+).*$" "\\1" target "${call}")
      if(target MATCHES "test")
        continue()
      endif()
      string(REGEX MATCHALL "[ (]([a-z]+)(_[a-z_]+)?" linked "${call}")
      foreach(lib IN LISTS linked)
        string(REGEX REPLACE "^[ (]([a-z]+).*$" "\\1" used "${lib}")
        string(REGEX REPLACE "^[ (]" "" lib "${lib}")
        check_reach(${sub} ${used} "src/${sub}/CMakeLists.txt: ${target} links ${lib}")
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(offenders)
  string(REPLACE ";" "\n" msg "${offenders}")
  message(FATAL_ERROR "Subsystems that reach up the order of the house:\n${msg}")
endif()
message(STATUS "${n_files} files of ${i} floors checked, none reaches up")
