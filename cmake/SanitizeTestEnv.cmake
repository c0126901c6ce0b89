# The sanitizer build's test environment. LeakSanitizer checks every test process at exit, the
# game binary the tests start included. SDL opens the GL libraries and the software driver (Mesa)
# with dlopen and closes them again when the window goes; what the driver still holds is then
# reported as leaked from "<unknown module>", which no suppression can name. Preloading those
# libraries keeps them mapped until the process ends: their blocks stay reachable from their own
# globals, and anything they do leak is reported under their names, which tools/lsan.supp can
# suppress. Only the tests' environment changes: the game binary is built and behaves as before.
# Where a library is not installed (no Mesa: SDL falls back to its software renderer) it is left out.
set(_preload "")
foreach(lib libGL.so.1 libEGL.so.1 libEGL_mesa.so.0 swrast_dri.so)
  string(MAKE_C_IDENTIFIER "NIGHTPAW_PRELOAD_${lib}" var)
  find_library(${var} NAMES ${lib} PATH_SUFFIXES dri)
  if(${var})
    list(APPEND _preload ${${var}})
  endif()
endforeach()
if(_preload)
  list(JOIN _preload ":" _preload)
  message(STATUS "Sanitizer tests preload the GL driver: ${_preload}")
  # The preloaded libraries come before the ASan runtime in the load order; that is harmless here
  # (none of them replaces malloc), so the runtime's link-order check is turned off.
  # The discovered test names are only known to ctest, so the properties are set from a file it
  # includes after the discovery's own (gtest_discover_tests cannot pass two variables).
  file(WRITE ${CMAKE_BINARY_DIR}/sanitize_test_env.cmake
       "if(nightpaw_tests_TESTS)\n"
       "  set_tests_properties(\${nightpaw_tests_TESTS} PROPERTIES ENVIRONMENT\n"
       "    \"LD_PRELOAD=${_preload};ASAN_OPTIONS=verify_asan_link_order=0\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/sanitize_test_env.cmake)
endif()
