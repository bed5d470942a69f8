# Common compiler settings and target helpers.

set(ORV_WARNINGS -Wall -Wextra)
# Floating point follows IEEE exactly: no contraction into fused operations, no fast math.
set(ORV_FP_FLAGS -ffp-contract=off -fno-fast-math)

if(ORVANTA_SANITIZE)
  set(ORV_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${ORV_SAN_FLAGS})
  add_link_options(${ORV_SAN_FLAGS})
  add_compile_definitions(ORVANTA_SANITIZE=1)
  # Line tables only: the sanitizers' reports name every file and line, and
  # the compiler writes a fraction of the full debugging information.
  set(CMAKE_CXX_FLAGS_DEBUG "-g1")
endif()

if(ORVANTA_FUZZ)
  # Coverage for libFuzzer in every object, the sanitizers as in the fuzz
  # targets that scripts/fuzz compiles alone, at -O1.
  set(ORV_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${ORV_FUZZ_FLAGS} -fsanitize=fuzzer-no-link -O1 -g)
  add_link_options(${ORV_FUZZ_FLAGS})
endif()

# orv_targets_below(<dir> <var>): the targets defined in <dir> and below.
function(orv_targets_below dir out)
  get_property(here DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    orv_targets_below(${sub} below)
    list(APPEND here ${below})
  endforeach()
  set(${out} ${here} PARENT_SCOPE)
endfunction()

# orv_optimise_below(<dir> <flag>): compiles the code of <dir>'s targets and
# those below it at optimisation <flag>.
function(orv_optimise_below dir flag)
  orv_targets_below(${dir} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      target_compile_options(${target} PRIVATE ${flag})
    endif()
  endforeach()
endfunction()

# Compile through ccache when it is installed (ORVANTA_CCACHE=OFF to not).
# Paths under the source tree are hashed relative to it, so a build in
# another checkout of the same sources finds the objects of this one.
option(ORVANTA_CCACHE "Compile through ccache when it is installed" ON)
if(ORVANTA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(ORV_CCACHE ccache)
  if(ORV_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
        CCACHE_NOHASHDIR=true CCACHE_DEPEND=true
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${ORV_CCACHE})
  endif()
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
  # (clang links the sanitizers' runtime into the executable only: a
  # fuzzing build's libraries take it from there.)
  if(NOT A_ALLOW_UNDEFINED AND NOT ORVANTA_FUZZ)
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

# Test programs find their files through tests/support/paths.h: the source
# tree and the build folder are compiled into one small object of the
# orv_test_paths library, and every other test object names paths relative
# to them. A test object is then the same in any checkout and build folder,
# which the compiler cache (ccache, when installed) turns into hits.
# orv_source_path(<var> <path>) and orv_build_path(<var> <path>) set <var> to
# the expression a test program reads such a path with.
function(orv_source_path var path)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${path})
  set(${var} "::orvtest::SourcePath(\"${rel}\")" PARENT_SCOPE)
endfunction()
function(orv_build_path var path)
  set(${var} "::orvtest::BuildPath(\"${path}\")" PARENT_SCOPE)
endfunction()

# orv_test_program(<target> <dir> [WINDOWS]): what every test program
# shares: the paths above (ORV_TEST_DATA: <dir>/data), the precompiled
# headers of the test programs (tests/support/CMakeLists.txt; WINDOWS: those
# with wx), GoogleTest's main, every named library kept, faults inside
# guarded calculations thrown.
#
# A test program's sources are compiled ORVANTA_UNITY_TESTS at a time as one
# translation unit (a unity build): the headers, GoogleTest's and wx's
# templates and the sanitizers' instrumentation of them are compiled once a
# batch instead of once a source, which takes the test programs' compile time
# to about half. The sources of one program therefore share one namespace:
# names local to a test file must differ from those of the program's other
# files. 0 or 1 compiles each source on its own.
set(ORVANTA_UNITY_TESTS 8 CACHE STRING "Test sources compiled together as one unit (0: each on its own)")
function(orv_test_program target dir)
  orv_source_path(data ${dir}/data)
  target_link_libraries(${target} PRIVATE orv_test_paths GTest::gtest GTest::gtest_main)
  target_link_options(${target} PRIVATE ${ORV_NO_AS_NEEDED})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -fnon-call-exceptions)
  target_compile_definitions(${target} PRIVATE "ORV_TEST_DATA=${data}")
  if("${ARGN}" STREQUAL "WINDOWS")
    target_precompile_headers(${target} REUSE_FROM orv_window_test_precompiled)
  else()
    target_precompile_headers(${target} REUSE_FROM orv_test_precompiled)
  endif()
  if(ORVANTA_UNITY_TESTS GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${ORVANTA_UNITY_TESTS})
    # A source included by the batch's file counts as a header to the
    # compiler, which then warns of its test fixtures in anonymous namespaces.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# orv_test_entries(<target> [LAUNCHER <command...>] [LABELS ...]
#                  [ENVIRONMENT ...] [TIMEOUT <seconds> [<sanitizer seconds>]]
#                  [SHARD_SIZE <n>] [COST <c>] [EACH_TEST])
# Registers a GoogleTest program with ctest as one entry per test suite
# (<target>:<suite>), each one process that runs the suite's tests, through
# LAUNCHER when given; a suite of more than SHARD_SIZE tests is split by
# GoogleTest's own sharding into entries <target>:<suite>#<k> of at most
# about that many tests. The tests are listed when ctest reads the test list
# (cmake/TestEntries.cmake), again only after the program was rebuilt, so
# listing needs no display. EACH_TEST makes one entry per test instead
# (<target>:<suite>.<test>), each in a process of its own. TIMEOUT bounds
# each entry: about ten times what the slowest entry takes on a quiet
# machine, so that an entry that hangs fails in minutes while a busy machine
# still has time enough; the second figure is for the sanitizer build (the
# first, five times, when not given). Every wait inside a test has a limit of
# its own (tests/support/gui/wait.h), shorter than its entry's.
# Every entry leaves GoogleTest's XML report in <build>/test-results/, which
# scripts/test counts. COST orders a program's entries before cheaper ones
# while ctest has no timings of its own (a fresh build folder).
# The timeout of one entry in this build from orv_test_entries' TIMEOUT
# (release seconds, then sanitizer seconds; 120 when not given).
function(orv_entry_timeout var)
  set(release 120)
  if(ARGC GREATER 1)
    set(release ${ARGV1})
  endif()
  math(EXPR sanitize "${release} * 5")
  if(ARGC GREATER 2)
    set(sanitize ${ARGV2})
  endif()
  if(ORVANTA_SANITIZE)
    set(${var} ${sanitize} PARENT_SCOPE)
  else()
    set(${var} ${release} PARENT_SCOPE)
  endif()
endfunction()

function(orv_test_entries target)
  cmake_parse_arguments(A "EACH_TEST" "SHARD_SIZE;COST" "LAUNCHER;LABELS;ENVIRONMENT;TIMEOUT" ${ARGN})
  set(entries "${CMAKE_CURRENT_BINARY_DIR}/${target}_entries.cmake")
  set(reader "${CMAKE_CURRENT_BINARY_DIR}/${target}_list.cmake")
  foreach(setting SHARD_SIZE COST)
    if(NOT A_${setting})
      set(A_${setting} 0)
    endif()
  endforeach()
  orv_entry_timeout(A_TIMEOUT ${A_TIMEOUT})
  file(GENERATE OUTPUT ${reader} CONTENT
"set(orv_entries_program [==[${target}]==])
set(orv_entries_exe [==[$<TARGET_FILE:${target}>]==])
set(orv_entries_file [==[${entries}]==])
set(orv_entries_reader [==[${reader}]==])
set(orv_entries_launcher [==[${A_LAUNCHER}]==])
set(orv_entries_labels [==[${A_LABELS}]==])
set(orv_entries_environment [==[${A_ENVIRONMENT}]==])
set(orv_entries_timeout ${A_TIMEOUT})
set(orv_entries_shard_size ${A_SHARD_SIZE})
set(orv_entries_cost ${A_COST})
set(orv_entries_each_test ${A_EACH_TEST})
set(orv_entries_results [==[${CMAKE_BINARY_DIR}/test-results]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/TestEntries.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${reader})
endfunction()

# orv_test(NAME <target> DIR <dir> LINKS ... [TIMEOUT <seconds> [<sanitizer seconds>]]
#          [SHARD_SIZE <n>] [COST <c>]): one GoogleTest program per folder,
# labelled with its name, registered by orv_test_entries.
function(orv_test)
  cmake_parse_arguments(A "" "NAME;DIR;SHARD_SIZE;COST" "LINKS;LABELS;TIMEOUT" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  if(NOT srcs)
    message(STATUS "${A_NAME}: no sources yet, skipped")
    return()
  endif()
  add_executable(${A_NAME} ${srcs})
  target_link_libraries(${A_NAME} PRIVATE ${A_LINKS})
  # A program that links the program's windows is compiled with wx's options,
  # which the window tests' precompiled headers share.
  if("orvanta_ui" IN_LIST A_LINKS)
    orv_test_program(${A_NAME} ${A_DIR} WINDOWS)
  else()
    orv_test_program(${A_NAME} ${A_DIR})
  endif()
  orv_test_entries(${A_NAME} LABELS ${A_NAME} TIMEOUT ${A_TIMEOUT}
    SHARD_SIZE "${A_SHARD_SIZE}" COST "${A_COST}")
endfunction()

# A window test's ctest entries run on a virtual X server of their own
# (tests/support/gui/own_display.sh), so window tests run side by side: each
# has its own screen to take pictures of and its own clipboard. ctest makes
# one entry of each window test for that alone: a program's window tests
# also pass one after another in one process, in any order (each test
# starts the program afresh and gives back what it changed of the process:
# its environment, the long steps' delay, the display's scale).
set(ORV_OWN_DISPLAY ${PROJECT_SOURCE_DIR}/tests/support/gui/own_display.sh)

# orv_window_test(NAME <target> DIR <dir> [GLOB <pattern>] [NO_PROGRAM]
#                 [DEFINITIONS ...] [DEPENDS ...]
#                 [TIMEOUT <seconds> [<sanitizer seconds>]]): one window test
# program of the program's wx layer (label gui). It links the program's
# windows and, unless NO_PROGRAM, the in-process program fixture; its
# sources are the folder's files matching GLOB (*.cpp). wx is started in
# each test's fixture, so listing the tests needs no display. Each entry
# (one test) has 300 seconds, 600 in the sanitizer build, unless TIMEOUT
# says otherwise: the longest take about 20 seconds on a quiet machine, and
# a test's own waits give up after two minutes.
function(orv_window_test)
  cmake_parse_arguments(A "NO_PROGRAM" "NAME;DIR;GLOB" "DEFINITIONS;DEPENDS;TIMEOUT" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300 600)
  endif()
  if(NOT A_GLOB)
    set(A_GLOB "*.cpp")
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${A_DIR}/${A_GLOB})
  if(NOT A_NO_PROGRAM)
    list(APPEND srcs ${PROJECT_SOURCE_DIR}/tests/support/gui/program_window.cpp)
  endif()
  # The screen read from the X server: compiled on its own, Xlib's macros
  # would clash with the names of the other sources of a unity batch.
  # So is the display's pointer and focus given back between tests.
  set(xlib ${PROJECT_SOURCE_DIR}/tests/support/gui/screen_picture.cpp
           ${PROJECT_SOURCE_DIR}/tests/support/gui/display_state.cpp)
  list(APPEND srcs ${xlib})
  set_source_files_properties(${xlib} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  add_executable(${A_NAME} ${srcs})
  find_package(X11 REQUIRED)
  target_link_libraries(${A_NAME} PRIVATE orvanta_ui X11::X11)
  orv_test_program(${A_NAME} ${A_DIR} WINDOWS)
  orv_build_path(output test-output)
  target_compile_definitions(${A_NAME} PRIVATE "ORV_TEST_OUTPUT=${output}" ${A_DEFINITIONS})
  if(A_DEPENDS)
    add_dependencies(${A_NAME} ${A_DEPENDS})
  endif()
  orv_test_entries(${A_NAME} EACH_TEST LAUNCHER bash ${ORV_OWN_DISPLAY} LABELS gui ${A_NAME} TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan-gui.supp")
endfunction()
