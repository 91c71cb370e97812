# Flags shared by every target of the project.
add_library(lexoria_config INTERFACE)
target_compile_options(lexoria_config INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
# Warnings stop the build in CI and in the project's scripts; a user's build
# with another compiler or optimisation level only reports them.
if(LEXORIA_WERROR)
  target_compile_options(lexoria_config INTERFACE -Werror)
endif()
target_include_directories(lexoria_config INTERFACE ${PROJECT_SOURCE_DIR})
if(LEXORIA_SANITIZE)
  target_compile_options(lexoria_config INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(lexoria_config INTERFACE -fsanitize=address,undefined)
endif()
if(LEXORIA_BUILD_FUZZ)
  target_compile_options(lexoria_config INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(lexoria_config INTERFACE -fsanitize=address,undefined)
endif()

# Fails the configure step when a GUI-free target links Qt Widgets, directly or
# through one of its dependencies.
function(lexoria_assert_gui_free target)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current MATCHES "Qt6?::(Widgets|Gui)$")
      message(FATAL_ERROR "${target} must not link ${current}")
    endif()
    if(TARGET ${current})
      get_target_property(alias ${current} ALIASED_TARGET)
      if(alias)
        set(current ${alias})
      endif()
      get_target_property(libs ${current} INTERFACE_LINK_LIBRARIES)
      get_target_property(type ${current} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${current} LINK_LIBRARIES)
        if(direct)
          list(APPEND libs ${direct})
        endif()
      endif()
      foreach(lib IN LISTS libs)
        if(lib AND NOT lib MATCHES "^\\$<")
          list(APPEND pending ${lib})
        endif()
      endforeach()
    endif()
  endwhile()
endfunction()

# A library of widgets: a ui/ folder's sources, its Designer forms from
# resources/ and the Qt code generators they need.
function(lexoria_add_widget_library name)
  add_library(${name} STATIC ${ARGN})
  set_target_properties(${name} PROPERTIES
    AUTOMOC ON AUTOUIC ON AUTORCC ON
    AUTOUIC_SEARCH_PATHS ${PROJECT_SOURCE_DIR}/resources)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)
