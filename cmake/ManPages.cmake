# Manual pages written by help2man from the programs' own --help and
# --version, so they say what the programs say. Without help2man the pages
# are left out (a packaged build requires them).
find_program(HELP2MAN_PROGRAM help2man)
find_program(GZIP_PROGRAM gzip)
option(LEXORIA_REQUIRE_MAN_PAGES "Fail when the manual pages cannot be made" OFF)
if(LEXORIA_REQUIRE_MAN_PAGES AND NOT (HELP2MAN_PROGRAM AND GZIP_PROGRAM))
  message(FATAL_ERROR "help2man and gzip are needed for the manual pages")
endif()

# lexoria_add_man_page(TARGET SUMMARY [COMMANDS]): TARGET's page in section 1;
# with COMMANDS, each command's own --help becomes a part of the page.
function(lexoria_add_man_page target summary)
  cmake_parse_arguments(PARSE_ARGV 2 arg "COMMANDS" "" "")
  if(NOT (HELP2MAN_PROGRAM AND GZIP_PROGRAM))
    return()
  endif()
  set(dir ${CMAKE_BINARY_DIR}/share/man/man1)
  set(page ${dir}/${target}.1)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${target}-commands.h2m)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DOUT=${include}
            -DCOMMANDS=${arg_COMMANDS} -P ${PROJECT_SOURCE_DIR}/cmake/CommandHelp.cmake
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${HELP2MAN_PROGRAM} --no-info --section=1 --name=${summary}
            --include=${include} --output=${page} $<TARGET_FILE:${target}>
    COMMAND ${GZIP_PROGRAM} -9nf ${page}
    DEPENDS ${target} ${PROJECT_SOURCE_DIR}/cmake/CommandHelp.cmake
    COMMENT "Writing the manual page ${target}(1)"
    VERBATIM)
  add_custom_target(${target}-man ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
