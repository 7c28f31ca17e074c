# The closing screen.
sint_test(closing_logic closing_logic.cpp)
sint_test(closing_screen closing_screen.cpp support.h)
sint_test(closing_end closing_end.cpp support.h)
sint_test(closing_gallery closing_gallery.cpp support.h gallery.h)

# The real program on a virtual X server: the stop sign ends it by itself.
add_test(NAME e2e_closing COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/closing.sh $<TARGET_FILE:sinterklaas>)
set_tests_properties(e2e_closing PROPERTIES RESOURCE_LOCK xserver TIMEOUT 300)
