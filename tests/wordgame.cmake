# The answer check on its own, without widgets.
add_executable(test_wordgame_answer wordgame_answer.cpp)
target_link_libraries(test_wordgame_answer PRIVATE sint_wordgame_logic Qt6::Test)
add_test(NAME test_wordgame_answer COMMAND test_wordgame_answer)

sint_test(test_wordgame wordgame.cpp wordgame_support.h support.h)
sint_test(test_wordgame_gallery wordgame_gallery.cpp wordgame_support.h support.h gallery.h)

# The real program on a virtual X server: one turn from "woord" back to the choice screen.
add_test(NAME e2e_wordgame COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/wordgame.sh $<TARGET_FILE:sinterklaas>)
set_tests_properties(e2e_wordgame PROPERTIES RESOURCE_LOCK xserver TIMEOUT 300)
