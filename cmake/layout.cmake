# The stored layout as data for the tools: ui/form_layout.py turns
# ui/form1.ui into LOTTO_LAYOUT_JSON, which the page, the tests and the
# benchmarks read. The program itself reads form1.ui. Included from the top
# directory by each of them; made once.
include_guard(GLOBAL)
# The build's Python tools and the tests' are run by Debian's python3, which
# has the Debian modules they import (pyatspi, Xlib, gi): a python3 that a
# version manager puts earlier on PATH does not.
find_program(LOTTO_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(LOTTO_LAYOUT_JSON ${PROJECT_BINARY_DIR}/layout.json)
add_custom_command(OUTPUT ${LOTTO_LAYOUT_JSON}
    COMMAND ${LOTTO_PYTHON} ${PROJECT_SOURCE_DIR}/ui/form_layout.py ${PROJECT_SOURCE_DIR}/ui/form1.ui
            ${LOTTO_LAYOUT_JSON}
    DEPENDS ${PROJECT_SOURCE_DIR}/ui/form_layout.py ${PROJECT_SOURCE_DIR}/ui/form1.ui
    VERBATIM)
add_custom_target(lotto_layout_data ALL DEPENDS ${LOTTO_LAYOUT_JSON})
