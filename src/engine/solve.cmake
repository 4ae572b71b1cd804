# The solve of a culvert (outlet control, tailwater, flow split, overtopping and
# the driver), its results record and the results window. Included at the end
# of this folder's CMakeLists.txt.

target_sources(engine_core PRIVATE
  core/result_boxes.h core/result_boxes.cpp
  core/solve_context.h
  core/tailwater.h core/tailwater.cpp
  core/outlet_control.h core/outlet_control.cpp
  core/flow_split.h core/flow_split.cpp
  core/overtopping.h core/overtopping.cpp
  core/solve_culvert.h core/solve_culvert.cpp)
# The roadway profile minimum and the packed buffers of the culvert record.
target_link_libraries(engine_core PUBLIC input_core)

tessaline_qt_library(engine_store
  store/culvert_results_store.h store/culvert_results_store.cpp)
target_link_libraries(engine_store PUBLIC engine_core project_store platform_db Qt6::Core Qt6::Sql)

tessaline_qt_library(engine_ui
  ui/results_window.h ui/results_window.cpp)
target_link_libraries(engine_ui PUBLIC engine_store platform_ui Qt6::Widgets)

tessaline_gtest(engine_solve_tests LABEL core
  SOURCES tests_solve/solve_fixture.h
          tests_solve/tailwater_test.cpp
          tests_solve/outlet_control_test.cpp
          tests_solve/flow_split_test.cpp
          tests_solve/overtopping_test.cpp
          tests_solve/solve_culvert_test.cpp
  LIBS engine_core)

tessaline_gtest(engine_results_store_tests LABEL store
  SOURCES tests_solve/culvert_results_store_test.cpp
  LIBS engine_store project_test_fixture test_support)

tessaline_gtest(engine_results_window_tests LABEL ui
  SOURCES tests_solve/results_window_test.cpp
  LIBS engine_ui project_test_fixture test_support)

if(benchmark_FOUND)
  add_executable(engine_solve_bench ${PROJECT_SOURCE_DIR}/bench/solve/solve_culvert_bench.cpp)
  target_include_directories(engine_solve_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(engine_solve_bench PRIVATE engine_core benchmark::benchmark benchmark::benchmark_main)
endif()
