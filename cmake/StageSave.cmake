# cmake -DSTARTER=<file> -DSAVES=<folder> -P StageSave.cmake
# Makes the save folder and puts the starter world into slot 1 unless that slot
# already holds something: a player's saves are never overwritten.
file(MAKE_DIRECTORY "${SAVES}")
if(NOT EXISTS "${SAVES}/savegame1.sav")
  configure_file("${STARTER}" "${SAVES}/savegame1.sav" COPYONLY)
endif()
