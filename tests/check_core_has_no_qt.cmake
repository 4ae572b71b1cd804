# Fails when a file under any src/<subsystem>/core/ folder, under src/common/ or under the
# workbook layer src/platform/xlsx/,
# includes a Qt header.
file(GLOB_RECURSE core_files
  "${SRC_DIR}/*/core/*.h" "${SRC_DIR}/*/core/*.cpp"
  "${SRC_DIR}/*/core/*/*.h" "${SRC_DIR}/*/core/*/*.cpp")
file(GLOB_RECURSE common_files "${SRC_DIR}/common/*.h" "${SRC_DIR}/common/*.cpp"
  "${SRC_DIR}/platform/xlsx/*.h" "${SRC_DIR}/platform/xlsx/*.cpp")
list(APPEND core_files ${common_files})
set(offenders "")
foreach(f IN LISTS core_files)
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|Qt[A-Za-z]*/)")
  if(lines)
    list(APPEND offenders "${f}: ${lines}")
  endif()
endforeach()
list(LENGTH core_files n)
if(offenders)
  string(REPLACE ";" "\n" msg "${offenders}")
  message(FATAL_ERROR "Qt headers included in core code:\n${msg}")
endif()
message(STATUS "${n} core files checked, none includes Qt")
