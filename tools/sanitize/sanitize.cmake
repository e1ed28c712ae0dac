# The sanitizer build (-DTOLVI_SANITIZE=ON): every program, library, test and
# benchmark built with AddressSanitizer and UndefinedBehaviorSanitizer. Any
# undefined behaviour ends the program with an error; leaks inside the
# system's libraries are suppressed by tools/sanitize/lsan.supp, which is
# compiled into every program so that no sanitizer options need to be set.
# Included from the top-level CMakeLists.txt before any target is defined.

# GCC leaves float-to-integer conversions that overflow out of "undefined";
# the game converts float positions to pixels, so they are checked too.
set(TOLVI_SANITIZERS address,undefined,float-cast-overflow)
add_compile_options(-fsanitize=${TOLVI_SANITIZERS} -fno-sanitize-recover=undefined,float-cast-overflow
                    -fno-omit-frame-pointer)
# GCC 12 warns falsely inside <regex> once AddressSanitizer instruments it
# (GCC bug 105562). Clang has no such warning and would warn about the option.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-maybe-uninitialized)
endif()
add_link_options(-fsanitize=${TOLVI_SANITIZERS})

# The suppression list becomes a string literal, rewritten only when the list
# changes; editing the list reconfigures and rebuilds.
function(tolvi_embed_lsan_suppressions list include)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  file(READ ${list} text)
  set(literal "R\"lsan(${text})lsan\"\n")
  set(previous "")
  if(EXISTS ${include})
    file(READ ${include} previous)
  endif()
  if(NOT previous STREQUAL literal)
    file(WRITE ${include} "${literal}")
  endif()
endfunction()
tolvi_embed_lsan_suppressions(${CMAKE_CURRENT_LIST_DIR}/lsan.supp ${CMAKE_BINARY_DIR}/sanitize/lsan_suppressions.inc)

add_library(tolvi_sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp)
target_include_directories(tolvi_sanitizer_defaults PRIVATE ${CMAKE_BINARY_DIR}/sanitize)
# The libraries look dlclose up at run time: the program's own must be seen.
target_link_options(tolvi_sanitizer_defaults INTERFACE -Wl,--export-dynamic-symbol=dlclose)

# Once every directory is read, every program in the tree links the defaults.
function(tolvi_sanitize_programs dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_libraries(${target} PRIVATE tolvi_sanitizer_defaults)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    tolvi_sanitize_programs(${subdirectory})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tolvi_sanitize_programs ${CMAKE_SOURCE_DIR})
