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
  target_compile_options(y5_options INTERFACE ${Y5_SANITIZER_FLAGS})
  target_link_options(y5_options INTERFACE -fsanitize=address,undefined)
endif()
