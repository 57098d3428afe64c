# The editor's description and bitmaps, which the bundle carries in
# Contents/Resources (the editor finds them there next to the module).
set(TAMSIREL_BUNDLE_RESOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TMSL_editor.uidesc
  ${CMAKE_CURRENT_LIST_DIR}/TMSL_background.png
  ${CMAKE_CURRENT_LIST_DIR}/TMSL_bypass.png
  ${CMAKE_CURRENT_LIST_DIR}/TMSL_knob_black.png
  ${CMAKE_CURRENT_LIST_DIR}/TMSL_knob_blue.png
  ${CMAKE_CURRENT_LIST_DIR}/TMSL_knob_green.png
  ${CMAKE_CURRENT_LIST_DIR}/TMSL_knob_magenta.png
  ${CMAKE_CURRENT_LIST_DIR}/TMSL_knob_orange.png
  ${CMAKE_CURRENT_LIST_DIR}/TMSL_knob_white.png
  ${CMAKE_CURRENT_LIST_DIR}/TMSL_knob_yellow.png
  ${CMAKE_CURRENT_LIST_DIR}/TMSL_knob_ysel.png
)
