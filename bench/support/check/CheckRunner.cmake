# cmake -DPROGRAM=<runner_fixture> -DWORK=<scratch folder> -P CheckRunner.cmake
# Runs the runner over benchmarks of made-up durations and checks what it prints and the
# records it appends: the pairs' medians and ratios, the lone benchmarks' times, a failure
# named with its reason (and the exit status it gives), and the benchmarks' counters.
cmake_minimum_required(VERSION 3.25)
if(NOT PROGRAM OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DPROGRAM=<program> -DWORK=<scratch folder> -P CheckRunner.cmake")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(results "${WORK}/results.tsv")

execute_process(COMMAND "${PROGRAM}" --rounds=3 "--results=${results}" --benchmark_min_time=0.01
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
set(failures "")
if(NOT status EQUAL 1)
  list(APPEND failures "exit status ${status}, not 1 for a failed benchmark")
endif()

# The summary lines, in the order the benchmarks were registered.
set(expected_lines
  "ratio BM_Steady: 2.00 (project 2.00 ms, anchor 1.00 ms, real time, median of 3 rounds)"
  "  project: requests_per_second=500"
  "  anchor: requests_per_second=1000"
  "time BM_Sized/3: 300 us (real time, median of 3 rounds)"
  "ratio BM_Sized/6: 0.50 (project 600 us, anchor 1.20 ms, real time, median of 3 rounds)"
  "time BM_Alone: 3.00 ms (real time, median of 3 rounds)"
  "time BM_Orphan_Anchor: 500 us (real time, median of 3 rounds)"
  "failed BM_Broken: no answer from the server"
)
string(REPLACE "\n" ";" printed "${output}")
set(summary_lines "")
foreach(line IN LISTS printed)
  if(line MATCHES "^(ratio|time|failed|  project:|  anchor:) ")
    list(APPEND summary_lines "${line}")
  endif()
endforeach()
if(NOT summary_lines STREQUAL expected_lines)
  string(REPLACE ";" "\n  " shown "${summary_lines}")
  list(APPEND failures "summary lines differ; printed:\n  ${shown}")
endif()
if(NOT errors MATCHES "round 3 of 3")
  list(APPEND failures "no progress for the last round on the error stream")
endif()

# program, work, clock, rounds, project s, anchor s, ratio, counters, counters, error
set(number "0\\.[0-9]+")
set(expected_records
  "^runner_fixture\tBM_Steady\treal\t3\t${number}\t${number}\t2\\.0000\trequests_per_second=500\trequests_per_second=1000\t$"
  "^runner_fixture\tBM_Sized/3\treal\t3\t${number}\t\t\t\t\t$"
  "^runner_fixture\tBM_Sized/6\treal\t3\t${number}\t${number}\t0\\.5000\t\t\t$"
  "^runner_fixture\tBM_Alone\treal\t3\t${number}\t\t\t\t\t$"
  "^runner_fixture\tBM_Orphan_Anchor\treal\t3\t${number}\t\t\t\t\t$"
  "^runner_fixture\tBM_Broken\treal\t0\t\t\t\t\t\tno answer from the server$"
)
if(EXISTS "${results}")
  file(STRINGS "${results}" records)
else()
  set(records "")
endif()
list(LENGTH records count)
list(LENGTH expected_records expected_count)
if(NOT count EQUAL expected_count)
  list(APPEND failures "${count} records, not ${expected_count}")
else()
  foreach(index RANGE 0 ${expected_count})
    if(index EQUAL expected_count)
      break()
    endif()
    list(GET records ${index} record)
    list(GET expected_records ${index} pattern)
    if(NOT record MATCHES "${pattern}")
      list(APPEND failures "record ${index} is \"${record}\"")
    endif()
  endforeach()
endif()

# A wrong round count is refused before anything runs.
execute_process(COMMAND "${PROGRAM}" --rounds=0 RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 2 OR NOT errors MATCHES "no whole number" OR output MATCHES "BM_")
  list(APPEND failures "--rounds=0 was not refused at once (status ${status})")
endif()

if(failures)
  string(REPLACE ";" "\n" shown "${failures}")
  message(FATAL_ERROR "the bench runner:\n${shown}\n--- its output:\n${output}${errors}")
endif()
message(STATUS "the bench runner printed and recorded every work as expected")
