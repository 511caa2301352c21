# Runs the chess program headless on one or more scripts in a row, sharing
# one fresh data folder (so later runs see what earlier ones stored), then
# checks the preference store and the developer log.
#
#   cmake -DCHESS=... -DASSETS=... -DWORK=DIR -DSCRIPTS="a.txt|b.txt"
#         [-DWINDOW=ON]                  play in the window (at 60 frames a second) instead of headless
#         [-DMAX_TIME=0]                 start-up bar time put into a copy of the screens
#         [-DLEVELS=FILE]                puzzle records in place of the shipped level.txt
#         [-DSEED=N]                     the game's random choices seeded (chess --seed N)
#         [-DFAIL_REPORTS=ON]            every leaderboard report fails (a copy of the screens)
#         [-DPREFS_HAS="firstTime=1|npa=0"]   integer keys the store must hold
#         [-DPREFS_LACKS="npa"]          keys it must not hold
#         [-DLOG_HAS="adverts: banner load npa=1"]   lines the log must contain
#         [-DLOG_COUNT="sound: music started=1"]     text the log holds exactly that many times
#         [-DFILE_HAS="Resources/level.txt=0-3-0-5"]   text a file of the data folder holds
#         [-DEDITOR=ON]                  run the puzzle editor (chess --editor)
#         -P run_scenario.cmake
# Lists are separated by '|'.

foreach(var CHESS ASSETS WORK SCRIPTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_scenario: ${var} not given")
  endif()
endforeach()

foreach(list SCRIPTS PREFS_HAS PREFS_LACKS LOG_HAS LOG_COUNT FILE_HAS)
  string(REPLACE "|" ";" ${list} "${${list}}")
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")

set(assets "${ASSETS}")
if(DEFINED MAX_TIME OR DEFINED LEVELS OR FAIL_REPORTS)
  # The same assets with another bar time or other puzzles: pictures, sounds,
  # fonts and text resources linked, the screen descriptions copied.
  set(assets "${WORK}/assets")
  file(REMOVE_RECURSE "${assets}")
  file(MAKE_DIRECTORY "${assets}")
  file(GLOB shared RELATIVE "${ASSETS}" "${ASSETS}/pictures" "${ASSETS}/sounds" "${ASSETS}/fonts" "${ASSETS}/*.txt")
  foreach(entry ${shared})
    file(CREATE_LINK "${ASSETS}/${entry}" "${assets}/${entry}" SYMBOLIC)
  endforeach()
  file(COPY "${ASSETS}/screens" DESTINATION "${assets}")
endif()
if(DEFINED MAX_TIME)
  file(READ "${assets}/screens/set0.json" set0)
  string(REGEX REPLACE "\"maxTime\": *[0-9.]+" "\"maxTime\": ${MAX_TIME}" changed "${set0}")
  if(changed STREQUAL set0)
    message(FATAL_ERROR "run_scenario: no maxTime setting in set0.json")
  endif()
  file(WRITE "${assets}/screens/set0.json" "${changed}")
endif()
if(FAIL_REPORTS)
  file(READ "${assets}/screens/set1/leaderboard.json" board)
  string(REPLACE "\"failReports\": false" "\"failReports\": true" changed "${board}")
  if(changed STREQUAL board)
    message(FATAL_ERROR "run_scenario: no failReports setting in set1/leaderboard.json")
  endif()
  file(WRITE "${assets}/screens/set1/leaderboard.json" "${changed}")
endif()
if(DEFINED LEVELS)
  file(REMOVE "${assets}/level.txt")
  file(COPY_FILE "${LEVELS}" "${assets}/level.txt")
endif()

set(mode --headless)
if(WINDOW)
  set(mode "")
endif()
if(EDITOR)
  list(APPEND mode --editor)
endif()
if(DEFINED SEED)
  list(APPEND mode --seed ${SEED})
endif()
foreach(script ${SCRIPTS})
  execute_process(
    COMMAND "${CHESS}" ${mode} --data-dir "${WORK}/data" --assets "${assets}" --script "${script}"
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "chess --script ${script} ended with ${status}\n${out}${err}")
  endif()
endforeach()

set(prefs "")
if(EXISTS "${WORK}/data/preferences.txt")
  file(READ "${WORK}/data/preferences.txt" prefs)
endif()
foreach(entry ${PREFS_HAS})
  string(REPLACE "=" "\t" line "${entry}")
  string(FIND "${prefs}" "i\t${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the preference store lacks ${entry}:\n${prefs}")
  endif()
endforeach()
foreach(key ${PREFS_LACKS})
  string(FIND "${prefs}" "\t${key}\t" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the preference store holds ${key}:\n${prefs}")
  endif()
endforeach()

set(log "")
if(EXISTS "${WORK}/data/log.txt")
  file(READ "${WORK}/data/log.txt" log)
endif()
foreach(line ${LOG_HAS})
  string(FIND "${log}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the developer log lacks \"${line}\":\n${log}")
  endif()
endforeach()
foreach(entry ${LOG_COUNT})
  string(FIND "${entry}" "=" at REVERSE)
  string(SUBSTRING "${entry}" 0 ${at} text)
  math(EXPR after "${at} + 1")
  string(SUBSTRING "${entry}" ${after} -1 wanted)
  string(LENGTH "${text}" length)
  set(rest "${log}")
  set(found 0)
  string(FIND "${rest}" "${text}" at)
  while(NOT at EQUAL -1)
    math(EXPR found "${found} + 1")
    math(EXPR at "${at} + ${length}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
    string(FIND "${rest}" "${text}" at)
  endwhile()
  if(NOT found EQUAL wanted)
    message(FATAL_ERROR "the developer log holds \"${text}\" ${found} times, not ${wanted}:\n${log}")
  endif()
endforeach()
foreach(entry ${FILE_HAS})
  string(FIND "${entry}" "=" at)
  string(SUBSTRING "${entry}" 0 ${at} name)
  math(EXPR after "${at} + 1")
  string(SUBSTRING "${entry}" ${after} -1 text)
  set(content "")
  if(EXISTS "${WORK}/data/${name}")
    file(READ "${WORK}/data/${name}" content)
  endif()
  string(FIND "${content}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name} in the data folder lacks \"${text}\":\n${content}")
  endif()
endforeach()
