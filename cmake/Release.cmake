# The release for GP2X owners: one zip holding one folder life/, which they copy
# to the SD card as it is:
#   life.gpe     the game, stripped (statically linked with the GP2X toolchain)
#   life.png     the launcher's 32 x 32 icon
#   img/         the pictures, with the handheld's buttons in the rules
#   font/        VeraMono.ttf and its licence
#   saves/       the starter world as slot 1
#   patterns/    the pattern library, as RLE files
#   README.txt   buttons, slots and where the saves live
#
#   cmake --build <build> --target release
#
# With cmake/gp2x-toolchain.cmake this is life-<version>-gp2x.zip. Any other
# handheld build (the emulated verification build) names its zip as not for the
# device, so it cannot be mistaken for a release.
if(NOT LIFE_PLATFORM STREQUAL "handheld")
  return()
endif()

if(GP2X)
  set(LIFE_RELEASE_NAME "life-${PROJECT_VERSION}-gp2x")
else()
  set(LIFE_RELEASE_NAME "life-${PROJECT_VERSION}-gp2x-verification-not-for-device")
endif()
if(NOT CMAKE_STRIP)
  message(FATAL_ERROR "The release needs the toolchain's strip (CMAKE_STRIP)")
endif()

set(release_root "${CMAKE_BINARY_DIR}/release")
set(release_dir "${release_root}/life")
set(release_zip "${CMAKE_BINARY_DIR}/${LIFE_RELEASE_NAME}.zip")
add_custom_target(release
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${release_root}" "${release_zip}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${release_dir}/img" "${release_dir}/font"
          "${release_dir}/saves"
  COMMAND ${CMAKE_STRIP} -o "${release_dir}/life.gpe" "$<TARGET_FILE:life>"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_BINARY_DIR}/life.png" "${release_dir}/"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_BINARY_DIR}/img" "${release_dir}/img"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_BINARY_DIR}/font/VeraMono.ttf"
          "${CMAKE_BINARY_DIR}/font/COPYRIGHT" "${release_dir}/font/"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_BINARY_DIR}/starter/savegame1.sav"
          "${release_dir}/saves/"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${PROJECT_SOURCE_DIR}/patterns"
          "${release_dir}/patterns"
  COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/packaging/README.txt"
          "${release_dir}/"
  COMMAND ${CMAKE_COMMAND} -E chdir "${release_root}"
          ${CMAKE_COMMAND} -E tar cf "${release_zip}" --format=zip life
  COMMAND ${CMAKE_COMMAND} -E echo "Wrote ${release_zip}"
  DEPENDS life life_runtime life_icon
  VERBATIM)
