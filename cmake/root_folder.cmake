# Assembles build/root/: hand-written files from root/, the DejaVu fonts from
# the system's fonts-dejavu-core package, the faces the text falls back on
# for what DejaVu lacks (Chinese and Japanese from fonts-droid-fallback,
# emoji and symbols from fonts-symbola, a face for each major script of
# India and South-East Asia and for Ethiopic from fonts-noto-core, Hangul
# from fonts-nanum), and whatever the generators in
# tools/ make (they add themselves to root_folder with add_dependencies).
set(DEJAVU_DIR /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSansMono.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${DEJAVU_DIR}/${font})
    message(FATAL_ERROR "${DEJAVU_DIR}/${font} is missing: install fonts-dejavu-core")
  endif()
endforeach()
set(FALLBACK_FONTS
  /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf=fonts-droid-fallback
  /usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf=fonts-symbola
  /usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf=fonts-noto-core
  /usr/share/fonts/truetype/noto/NotoSansBengali-Regular.ttf=fonts-noto-core
  /usr/share/fonts/truetype/noto/NotoSansGurmukhi-Regular.ttf=fonts-noto-core
  /usr/share/fonts/truetype/noto/NotoSansGujarati-Regular.ttf=fonts-noto-core
  /usr/share/fonts/truetype/noto/NotoSansOriya-Regular.ttf=fonts-noto-core
  /usr/share/fonts/truetype/noto/NotoSansTamil-Regular.ttf=fonts-noto-core
  /usr/share/fonts/truetype/noto/NotoSansTelugu-Regular.ttf=fonts-noto-core
  /usr/share/fonts/truetype/noto/NotoSansKannada-Regular.ttf=fonts-noto-core
  /usr/share/fonts/truetype/noto/NotoSansMalayalam-Regular.ttf=fonts-noto-core
  /usr/share/fonts/truetype/noto/NotoSansSinhala-Regular.ttf=fonts-noto-core
  /usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf=fonts-noto-core
  /usr/share/fonts/truetype/noto/NotoSansMyanmar-Regular.ttf=fonts-noto-core
  /usr/share/fonts/truetype/noto/NotoSansKhmer-Regular.ttf=fonts-noto-core
  /usr/share/fonts/truetype/noto/NotoSansEthiopic-Regular.ttf=fonts-noto-core
  /usr/share/fonts/truetype/nanum/NanumGothic.ttf=fonts-nanum)
set(fallback_font_files "")
foreach(entry ${FALLBACK_FONTS})
  string(REGEX REPLACE "=.*$" "" file "${entry}")
  string(REGEX REPLACE "^[^=]*=" "" package "${entry}")
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: install ${package}")
  endif()
  list(APPEND fallback_font_files ${file})
endforeach()

file(GLOB_RECURSE ROOT_SOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/root/*)
set(root_stamp ${CMAKE_BINARY_DIR}/root_folder.stamp)
add_custom_command(
  OUTPUT ${root_stamp}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/root ${FRAMBECK_ROOT_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FRAMBECK_ROOT_DIR}/fonts
  # The folders the file dialogs start in: aircraft and weapons.
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FRAMBECK_ROOT_DIR}/Aircraft ${FRAMBECK_ROOT_DIR}/Weapons
  COMMAND ${CMAKE_COMMAND} -E copy ${DEJAVU_DIR}/DejaVuSans.ttf ${DEJAVU_DIR}/DejaVuSansMono.ttf ${FRAMBECK_ROOT_DIR}/fonts/
  COMMAND ${CMAKE_COMMAND} -E copy ${fallback_font_files} ${FRAMBECK_ROOT_DIR}/fonts/
  COMMAND ${CMAKE_COMMAND} -E touch ${root_stamp}
  DEPENDS ${ROOT_SOURCE_FILES} ${fallback_font_files}
  COMMENT "Assembling the root folder")
add_custom_target(root_folder ALL DEPENDS ${root_stamp})
