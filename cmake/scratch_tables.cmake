# Scratch copies of the tables for the test of share-number stability: rows
# added at the start, the middle and the end of pages, two rows swapped, a
# range widened, a default changed (and recorded), a button entry added, a
# second choice with entries of its own. The
# share-code decoder is built against them; the golden codes must still open
# their settings. Written when configuring, again when a table changes.

set(PADWRIGHT_SCRATCH_TABLES "${CMAKE_BINARY_DIR}/scratch_tables")

function(padwright_scratch_edit text_var old new)
  string(FIND "${${text_var}}" "${old}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "scratch tables: the row to change is gone: ${old}")
  endif()
  string(REPLACE "${old}" "${new}" changed "${${text_var}}")
  set(${text_var} "${changed}" PARENT_SCOPE)
endfunction()

foreach(table settings bindings share_numbers)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/settings/${table}.def")
  file(READ "${CMAKE_SOURCE_DIR}/src/settings/${table}.def" ${table})
endforeach()

padwright_scratch_edit(settings "SWITCH(ledScreenSaver, 6,"
  "SWITCH(ledScratchFirst, 347, true, pge0Menu, \"Title\", \"Scratch First:\", \"\")\nSWITCH(ledScreenSaver, 6,")
padwright_scratch_edit(settings "SWITCH(ledLEDFlow, 9, false, pge0Menu, \"LED\", \"Led Rainbow Flow:\", \"\")\nNUMBER(sedtBrightness, 10, 1, 50, 1, 10, pge0Menu, \"LED\", \"LED Brightness:\", \"\")"
  "NUMBER(sedtBrightness, 10, 1, 50, 1, 10, pge0Menu, \"LED\", \"LED Brightness:\", \"\")\nSWITCH(ledLEDFlow, 9, false, pge0Menu, \"LED\", \"Led Rainbow Flow:\", \"\")")
padwright_scratch_edit(settings "NUMBER(sedtPolarRadius, 48, 1, 50, 1, 15,"
  "NUMBER(sedtScratchMiddle, 348, -1000, 1000, 10, 370, pge4Assist, \"STANDARD POLAR\", \"Scratch Middle :\", \"\")\nNUMBER(sedtPolarRadius, 48, 1, 50, 1, 16,")
padwright_scratch_edit(settings "NUMBER(sedtPolarAngle, 49, 5, 180, 1, 20,"
  "NUMBER(sedtPolarAngle, 49, 1, 360, 1, 20,")
# The last rows go before the tables' closing #undef lines.
padwright_scratch_edit(settings "\n\n#undef SWITCH\n"
  "\nTEXT(edtScratchLast, 349, \"Scratch\", kNameLineMax, pge9Global, \"BLOCK RUMBLE\", \"Scratch Last:\", \"\")\nCHOICE(cboScratchChoice, 351, \"Beta\", (\"Alpha\", \"Beta\", \"Gamma\"), pge9Global, \"BLOCK RUMBLE\", \"Scratch Choice:\", \"\")\n\n#undef SWITCH\n")
padwright_scratch_edit(bindings "BINDING(BComboBox1, 230,"
  "BINDING(BComboBoxScratch, 350, ButtonsOnly, \"PS4_TOUCH\", none, ScratchButton, pge1Buttons, \"COMBAT CONTROL\", \"Scratch:\", Single, \"\")\nBINDING(BComboBox1, 230,")
padwright_scratch_edit(share_numbers "NEXT_SHARE_NUMBER(347)" "NEXT_SHARE_NUMBER(352)")
padwright_scratch_edit(share_numbers "\n\n#undef NEXT_SHARE_NUMBER\n"
  "\nBUTTON_ENTRY(89, \"XB1_SCRATCH\")\nCHOICE_ENTRY(cboScratchChoice, 0, \"Gamma\")\nCHOICE_ENTRY(cboScratchChoice, 1, \"Alpha\")\nCHOICE_ENTRY(cboScratchChoice, 2, \"Beta\")\nDEFAULT_CHANGED(1, 48, \"15\")\n\n#undef NEXT_SHARE_NUMBER\n")

foreach(table settings bindings share_numbers)
  file(CONFIGURE OUTPUT "${PADWRIGHT_SCRATCH_TABLES}/${table}.def" CONTENT "${${table}}" @ONLY)
endforeach()
