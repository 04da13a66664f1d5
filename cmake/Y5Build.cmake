# Compiler settings shared by every target of the project.
add_library(y5_options INTERFACE)
target_include_directories(y5_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(y5_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  target_compile_options(y5_options INTERFACE -O2)
endif()

if(Y5_SANITIZE)
  # A sanitizer report stops the program, so any report fails the test that caused it.
  set(Y5_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # Every local left without an initialiser starts as a fixed pattern rather than whatever the stack
  # held, so a read of one gives the same wrong value on every run, where a test sees it.
  list(APPEND Y5_SANITIZER_FLAGS -ftrivial-auto-var-init=pattern)
  target_compile_options(y5_options INTERFACE ${Y5_SANITIZER_FLAGS})
  target_link_options(y5_options INTERFACE -fsanitize=address,undefined)
endif()

if(Y5_TSAN)
  # ThreadSanitizer, for the concurrency tests alone: its own build folder (it cannot be mixed with
  # the address sanitizer), optimised a little so that the races have time to meet.
  if(Y5_SANITIZE)
    message(FATAL_ERROR "Y5_TSAN and Y5_SANITIZE cannot be combined")
  endif()
  target_compile_options(y5_options INTERFACE -fsanitize=thread -O1 -g -fno-omit-frame-pointer)
  target_link_options(y5_options INTERFACE -fsanitize=thread)
endif()
