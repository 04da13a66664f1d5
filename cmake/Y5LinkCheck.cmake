# y5_require_engine_links_only(<target>): stops the configuration when the target's link closure
# (the libraries it links, the ones those link, and so on) reaches beyond the engine library, the
# records, the threads library and the test or benchmark framework. It keeps the engine's tests
# and benchmarks from reaching the plug-in, the framework, X11, Cairo or libpng through any
# library. The check runs once the whole project is configured, so that links added later count.
function(y5_require_engine_links_only target)
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]]
                                           CALL y5_check_engine_link_closure [[${target}]])")
endfunction()

function(y5_check_engine_link_closure target)
  set(allowed "^(y5engine|y5records|y5_options|Threads::Threads|GTest::[A-Za-z_]+|benchmark::[A-Za-z_]+)$")
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    set(libraries "")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(value ${current} ${property})
      if(value)
        list(APPEND libraries ${value})
      endif()
    endforeach()
    foreach(library IN LISTS libraries)
      # A static library's private links reach its users as $<LINK_ONLY:...>.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
      if(NOT library MATCHES "${allowed}")
        message(FATAL_ERROR "${target} links ${library} (through ${current}): the engine's programs link only "
                            "y5engine, y5records, the threads library and their test or benchmark framework")
      endif()
      if(TARGET ${library})
        list(APPEND pending ${library})
      endif()
    endforeach()
  endwhile()
endfunction()
