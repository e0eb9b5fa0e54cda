# td_library(NAME SOURCES... [LIBS libs...]): one library per top folder.
function(td_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC td_options ${A_LIBS})
  if(TD_FUZZ)
    # Coverage for the fuzz targets; only the libraries get it, so the tests and programs that link
    # them stay plain sanitizer builds.
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# td_program(NAME SOURCES... [LIBS libs...]): a program in build/bin.
function(td_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE td_options ${A_LIBS})
endfunction()

# td_test(NAME SOURCES... [LIBS libs...]): a GoogleTest program whose cases ctest lists one by one.
# Under ctest the test sees TD_SOURCE_DIR in its environment; TD_TEST_SOURCE_DIR and TD_TEST_BINARY_DIR
# are compile definitions (also right when the test binary runs by itself).
function(td_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE td_options ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Tests find the repository (fixtures, sources) and the build's resources through these.
  # (The engine's own default resource root is already the build's; ctest passes one variable only,
  # since the test discovery cannot carry a list of them.)
  target_compile_definitions(${name} PRIVATE TD_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             TD_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "TD_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                       DISCOVERY_TIMEOUT 60)
endfunction()
