# The memory game's suites. The shuffle and the deal are tested without widgets.
add_executable(test_memory_logic memory_logic.cpp)
target_link_libraries(test_memory_logic PRIVATE sint_memory_logic Qt6::Test)
add_test(NAME test_memory_logic COMMAND test_memory_logic)

sint_test(test_memory_window memory_window.cpp support.h)
sint_test(test_memory_gallery memory_gallery.cpp support.h gallery.h)

# The real program on a virtual X server: open "memo", play, stop, leave and open it again.
add_test(NAME e2e_memory COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/memory.sh $<TARGET_FILE:sinterklaas>)
set_tests_properties(e2e_memory PROPERTIES RESOURCE_LOCK xserver TIMEOUT 300)
