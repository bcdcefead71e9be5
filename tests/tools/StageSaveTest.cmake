# cmake -DSTAGE_SAVE=<cmake/StageSave.cmake> -DWORK=<scratch folder> -P StageSaveTest.cmake
# Staging puts the starter world into an empty slot 1, creating the save
# folder, and never replaces a slot 1 that is already there.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/starter.sav" "starter world\n")

function(stage)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSTARTER=${WORK}/starter.sav
    -DSAVES=${WORK}/saves -P "${STAGE_SAVE}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "staging failed: ${result}")
  endif()
endfunction()

function(expect_slot1 expected)
  file(READ "${WORK}/saves/savegame1.sav" content)
  if(NOT content STREQUAL expected)
    message(FATAL_ERROR "slot 1 holds '${content}', expected '${expected}'")
  endif()
endfunction()

stage()
expect_slot1("starter world\n")

file(WRITE "${WORK}/saves/savegame1.sav" "the player's world\n")
file(WRITE "${WORK}/starter.sav" "a newer starter world\n")
stage()
expect_slot1("the player's world\n")

file(REMOVE_RECURSE "${WORK}")
