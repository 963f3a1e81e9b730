# The stored layout's geometry, read from ui/form1.ui for what needs it beyond
# what uic applies (uic sets a window's size but not its screen position): a
# list "x;y;width;height" in LOTTO_LAYOUT_<name> for the window and each control.
set(LOTTO_FORM1_UI ${PROJECT_SOURCE_DIR}/ui/form1.ui)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LOTTO_FORM1_UI})
file(READ ${LOTTO_FORM1_UI} form1_ui)
set(LOTTO_LAYOUT_NAMES Form1 StringGrid1 Button1 ListBox1 StringGrid2 ListBox2)
foreach(name IN LISTS LOTTO_LAYOUT_NAMES)
    set(space "[ \t\r\n]*")
    string(REGEX MATCH
        "name=\"${name}\">${space}<property name=\"geometry\">${space}<rect>${space}<x>([0-9]+)</x>${space}<y>([0-9]+)</y>${space}<width>([0-9]+)</width>${space}<height>([0-9]+)</height>"
        found "${form1_ui}")
    if(NOT found)
        message(FATAL_ERROR "${LOTTO_FORM1_UI}: no geometry for ${name}")
    endif()
    set(LOTTO_LAYOUT_${name} ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
endforeach()
unset(form1_ui)

# The same as "x, y, width, height", for C++ (ui/form1_layout.h.in).
foreach(name IN LISTS LOTTO_LAYOUT_NAMES)
    list(JOIN LOTTO_LAYOUT_${name} ", " LOTTO_LAYOUT_${name}_RECT)
endforeach()
