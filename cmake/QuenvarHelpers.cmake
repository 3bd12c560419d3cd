# quenvar_add_test(NAME src... LIBS lib...)
# One GoogleTest executable per test file group, registered with CTest.
function(quenvar_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# quenvar_embed_files(target FILES f... [NAMESPACE ns] [FUNCTION name])
# Embeds the files into the target as a table {file name, contents}, returned by
# ns::name() (by default quenvar::forms::EmbeddedLayouts(), the window layouts).
function(quenvar_embed_files target)
  cmake_parse_arguments(E "" "NAMESPACE;FUNCTION" "FILES" ${ARGN})
  if(NOT E_NAMESPACE)
    set(E_NAMESPACE quenvar::forms)
  endif()
  if(NOT E_FUNCTION)
    set(E_FUNCTION EmbeddedLayouts)
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${E_FUNCTION}.cpp)
  set(deps)
  foreach(f ${E_FILES})
    list(APPEND deps ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  string(REPLACE ";" "|" joined "${deps}")
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} "-DFILES=${joined}" -DNAMESPACE=${E_NAMESPACE} -DFUNCTION=${E_FUNCTION}
            -P ${PROJECT_SOURCE_DIR}/cmake/embed.cmake
    DEPENDS ${deps} ${PROJECT_SOURCE_DIR}/cmake/embed.cmake
    COMMENT "Embedding ${E_FILES}" VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
