# Reliability: a seeded monkey on the real program objects, and a soak of many turns and games.
sint_test(monkey monkey.cpp monkey_support.h support.h)
sint_test(soak soak.cpp monkey_support.h support.h)
set_tests_properties(soak PROPERTIES TIMEOUT 300)
