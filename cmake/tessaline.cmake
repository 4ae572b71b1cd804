# Helpers shared by every subsystem's CMakeLists.txt.

# tessaline_core_library(name sources...): plain C++ library; no Qt may reach it.
function(tessaline_core_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

# tessaline_qt_library(name sources...): a store, ui or platform library (moc on).
function(tessaline_qt_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()

# tessaline_gtest(name LABEL label SOURCES ... LIBS ...)
# A GoogleTest executable whose cases are registered with CTest under the label.
# Store and ui tests link test_support, whose main() creates the Qt application.
function(tessaline_gtest name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT "${T_LIBS}" MATCHES "test_support")
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  # Discovery lists the cases when CTest starts the run; under the sanitizers on a loaded
  # machine a Qt test program can take far longer than CTest's 5-s default to start.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 600
    PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TESSALINE_SKIP_SPLASH=1")
endfunction()
