# ferranox_add_tests(<name> LABEL <label> [QT] LIBS <libs...>)
# Builds one GoogleTest executable from tests/*.cpp of the calling folder.
# QT: the executable's main creates a QApplication (offscreen in ./test).
function(ferranox_add_tests name)
  cmake_parse_arguments(ARG "QT" "LABEL" "LIBS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest Threads::Threads)
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE ferranox_qt_test_main Qt6::Widgets)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    FERRANOX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    FERRANOX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(NOT ARG_LABEL)
    set(ARG_LABEL ${name})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 300
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

add_library(ferranox_qt_test_main STATIC ${CMAKE_SOURCE_DIR}/cmake/QtTestMain.cpp)
target_link_libraries(ferranox_qt_test_main PUBLIC Qt6::Widgets GTest::gtest)
