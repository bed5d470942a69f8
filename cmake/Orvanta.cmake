# Common compiler settings and target helpers.

set(ORV_WARNINGS -Wall -Wextra)
# Floating point follows IEEE exactly: no contraction into fused operations, no fast math.
set(ORV_FP_FLAGS -ffp-contract=off -fno-fast-math)

if(ORVANTA_SANITIZE)
  set(ORV_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${ORV_SAN_FLAGS})
  add_link_options(${ORV_SAN_FLAGS})
  add_compile_definitions(ORVANTA_SANITIZE=1)
endif()

add_compile_options(${ORV_WARNINGS} ${ORV_FP_FLAGS})

# Keep every named library in an executable's dependency list: the statistics
# document and the distributions library reference each other, and an
# executable that names symbols of only one of the pair would otherwise drop
# the other.
set(ORV_NO_AS_NEEDED "LINKER:--no-as-needed")

# orv_library(NAME <target> DIR <dir> [CALCULATING] [ALLOW_UNDEFINED] [LINKS ...])
# Builds lib<target>.so from every .cpp in <dir> (not recursing into tests).
# ALLOW_UNDEFINED leaves references to a library that links this one to the
# loader (the distributions library's references to the statistics document).
function(orv_library)
  cmake_parse_arguments(A "CALCULATING;ALLOW_UNDEFINED" "NAME;DIR" "LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  add_library(${A_NAME} SHARED ${srcs})
  target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_options(${A_NAME} PRIVATE ${ORV_NO_AS_NEEDED})
  if(NOT A_ALLOW_UNDEFINED)
    target_link_options(${A_NAME} PRIVATE LINKER:--no-undefined)
  endif()
  if(A_CALCULATING)
    # Faults raised by our own instructions inside a guarded calculation are
    # thrown from the signal handler.
    target_compile_options(${A_NAME} PRIVATE -fnon-call-exceptions -fasynchronous-unwind-tables)
  endif()
  if(A_LINKS)
    target_link_libraries(${A_NAME} PUBLIC ${A_LINKS})
  endif()
endfunction()

# orv_test(NAME <target> DIR <dir> LINKS ... [TIMEOUT <seconds>]): one
# GoogleTest program per folder; TIMEOUT bounds each of its tests.
function(orv_test)
  cmake_parse_arguments(A "" "NAME;DIR;TIMEOUT" "LINKS;LABELS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  if(NOT srcs)
    message(STATUS "${A_NAME}: no sources yet, skipped")
    return()
  endif()
  add_executable(${A_NAME} ${srcs})
  target_link_libraries(${A_NAME} PRIVATE ${A_LINKS} GTest::gtest GTest::gtest_main)
  target_link_options(${A_NAME} PRIVATE ${ORV_NO_AS_NEEDED})
  target_include_directories(${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${A_NAME} PRIVATE ORV_TEST_DATA="${A_DIR}/data")
  target_compile_options(${A_NAME} PRIVATE -fnon-call-exceptions)
  include(GoogleTest)
  set(timeout)
  if(A_TIMEOUT)
    set(timeout TIMEOUT ${A_TIMEOUT})
  endif()
  gtest_discover_tests(${A_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${A_NAME}" ${timeout})
endfunction()

# orv_window_test(NAME <target> DIR <dir>): one window test program of the
# program's wx layer, run under a virtual X server (label gui). It links the
# program's windows and the in-process program fixture; wx is started in each
# test's fixture, so listing the tests needs no display. The tests take the
# screen one at a time (RESOURCE_LOCK screen), which also keeps their
# clipboard use apart.
function(orv_window_test)
  cmake_parse_arguments(A "" "NAME;DIR" "" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  list(APPEND srcs ${PROJECT_SOURCE_DIR}/tests/support/gui/program_window.cpp)
  add_executable(${A_NAME} ${srcs})
  target_link_libraries(${A_NAME} PRIVATE orvanta_ui GTest::gtest GTest::gtest_main)
  target_link_options(${A_NAME} PRIVATE ${ORV_NO_AS_NEEDED})
  target_include_directories(${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${A_NAME} PRIVATE -fnon-call-exceptions)
  target_compile_definitions(${A_NAME} PRIVATE ORV_TEST_OUTPUT="${CMAKE_BINARY_DIR}/test-output"
    ORV_TEST_DATA="${A_DIR}/data")
  include(GoogleTest)
  gtest_discover_tests(${A_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "gui" TIMEOUT 300 RESOURCE_LOCK screen
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan-gui.supp")
endfunction()
