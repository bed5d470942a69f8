# Read by ctest with the test list, once for each test program registered by
# orv_test_entries (cmake/Orvanta.cmake), which sets the orv_entries_*
# variables first. Lists the program's tests (only when the program is newer
# than the entries written from its last listing) and registers one entry per
# test suite, or per shard of a suite larger than the shard size, or, for a
# program registered EACH_TEST, one per test.

if(NOT EXISTS "${orv_entries_exe}")
  # Not built: an entry that fails and says so, instead of no tests at all.
  add_test("${orv_entries_program}:NOT_BUILT" "${orv_entries_exe}")
  return()
endif()

# Listed again when the program, its registration or this file changed.
if(NOT EXISTS "${orv_entries_file}" OR "${orv_entries_exe}" IS_NEWER_THAN "${orv_entries_file}"
   OR "${orv_entries_reader}" IS_NEWER_THAN "${orv_entries_file}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${orv_entries_file}")
  execute_process(COMMAND "${orv_entries_exe}" --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE listed TIMEOUT 120)
  if(NOT listed EQUAL 0)
    message(WARNING "${orv_entries_program}: listing its tests failed (${listed}):\n${listing_errors}")
    add_test("${orv_entries_program}:NOT_LISTED" "${orv_entries_exe}" --gtest_list_tests)
    return()
  endif()

  # Suite lines end in '.' (a comment may follow); test lines are indented.
  # Characters that CMake lists treat specially are of no use here.
  string(REGEX REPLACE "[][;\\]" "_" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  set(suite)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #]+)\\.( +#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      set(count_${suite} 0)
      set(tests_${suite})
    elseif(suite AND line MATCHES "^  ([^ #]+)")
      set(test "${CMAKE_MATCH_1}")
      if(NOT suite MATCHES "(^|/)DISABLED_" AND NOT test MATCHES "^DISABLED_")
        if(count_${suite} EQUAL 0)
          list(APPEND suites "${suite}")
        endif()
        math(EXPR count_${suite} "${count_${suite}} + 1")
        list(APPEND tests_${suite} "${test}")
      endif()
    endif()
  endforeach()

  # One entry: its name, its GoogleTest filter, its environment.
  function(orv_entry name filter environment)
    string(REGEX REPLACE "[/:#.]" "_" report "${name}")
    set(command ${orv_entries_launcher} "${orv_entries_exe}" "--gtest_filter=${filter}"
        "--gtest_output=xml:${orv_entries_results}/${report}.xml")
    set(quoted)
    foreach(word IN LISTS command)
      string(APPEND quoted " [==[${word}]==]")
    endforeach()
    set(line "add_test([==[${name}]==]${quoted})\nset_tests_properties([==[${name}]==] PROPERTIES"
      " LABELS [==[${orv_entries_labels}]==] TIMEOUT ${orv_entries_timeout} COST ${orv_entries_cost}")
    if(environment)
      string(APPEND line " ENVIRONMENT [==[${environment}]==]")
    endif()
    set(text "${text}${line})\n" PARENT_SCOPE)
  endfunction()

  set(text "# Written from the listing of ${orv_entries_exe}\n")
  foreach(suite IN LISTS suites)
    if(orv_entries_each_test)
      foreach(test IN LISTS tests_${suite})
        orv_entry("${orv_entries_program}:${suite}.${test}" "${suite}.${test}" "${orv_entries_environment}")
      endforeach()
      continue()
    endif()
    set(shards 1)
    if(orv_entries_shard_size GREATER 0 AND count_${suite} GREATER orv_entries_shard_size)
      math(EXPR shards "(${count_${suite}} + ${orv_entries_shard_size} - 1) / ${orv_entries_shard_size}")
    endif()
    math(EXPR last "${shards} - 1")
    foreach(shard RANGE ${last})
      set(name "${orv_entries_program}:${suite}")
      set(environment ${orv_entries_environment})
      if(shards GREATER 1)
        string(APPEND name "#${shard}")
        list(APPEND environment "GTEST_TOTAL_SHARDS=${shards}" "GTEST_SHARD_INDEX=${shard}")
      endif()
      orv_entry("${name}" "${suite}.*" "${environment}")
    endforeach()
  endforeach()
  file(WRITE "${orv_entries_file}" "${text}")
endif()

include("${orv_entries_file}")
