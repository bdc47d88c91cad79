# Runs the interface compiler (tools/idlc) as a build step. A definition named
# some/folder/Name.idl yields <build>/idl/some/folder/Name.h, included as
# "some/folder/Name.h", and the tables Name_i.cpp, compiled into the target.

find_program(IDLC_PYTHON NAMES python3 REQUIRED)
set(IDLC_OUTPUT_DIR "${PROJECT_BINARY_DIR}/idl" CACHE INTERNAL "where idlc writes its headers and tables")

# idl_generate(TARGET target FILES a.idl b.idl ...)
# Compiles each definition and adds its tables to `target`; the generated headers'
# folder becomes part of the target's public include path.
function(idl_generate)
  cmake_parse_arguments(ARG "" "TARGET" "FILES" ${ARGN})
  file(GLOB idlc_sources "${PROJECT_SOURCE_DIR}/tools/idlc/idlc.py" "${PROJECT_SOURCE_DIR}/tools/idlc/idlcompiler/*.py")
  foreach(idl IN LISTS ARG_FILES)
    get_filename_component(absolute "${idl}" ABSOLUTE)
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${absolute}")
    string(REGEX REPLACE "\\.idl$" "" stem "${relative}")
    set(header "${IDLC_OUTPUT_DIR}/${stem}.h")
    set(tables "${IDLC_OUTPUT_DIR}/${stem}_i.cpp")
    set(depfile "${IDLC_OUTPUT_DIR}/${stem}.d")
    add_custom_command(
      OUTPUT "${header}" "${tables}"
      COMMAND "${IDLC_PYTHON}" "${PROJECT_SOURCE_DIR}/tools/idlc/idlc.py" --root "${PROJECT_SOURCE_DIR}"
              --out-dir "${IDLC_OUTPUT_DIR}" --depfile "${depfile}" "${relative}"
      DEPENDS "${absolute}" ${idlc_sources}
      DEPFILE "${depfile}"
      COMMENT "idlc ${relative}"
      VERBATIM)
    target_sources(${ARG_TARGET} PRIVATE "${header}" "${tables}")
  endforeach()
  target_include_directories(${ARG_TARGET} PUBLIC "${IDLC_OUTPUT_DIR}")
endfunction()

# idl_add_library(NAME name FILES a.idl ... [LIBRARIES lib...])
# A static library of the definitions' tables, whose users see the generated headers.
# LIBRARIES are the libraries of imported definitions.
function(idl_add_library)
  cmake_parse_arguments(ARG "" "NAME" "FILES;LIBRARIES" ${ARGN})
  add_library(${ARG_NAME} STATIC)
  idl_generate(TARGET ${ARG_NAME} FILES ${ARG_FILES})
  target_link_libraries(${ARG_NAME} PUBLIC platform_com ${ARG_LIBRARIES})
endfunction()

# idl_export_type_library(TARGET program)
# Exports a program's type-library entry point (COM_EXPORT_TYPE_LIBRARY), so that
# LoadTypeLib of the program's own path finds it.
function(idl_export_type_library)
  cmake_parse_arguments(ARG "" "TARGET" "" ${ARGN})
  target_link_options(${ARG_TARGET} PRIVATE "LINKER:--export-dynamic-symbol=ComModuleTypeLibrary")
endfunction()

# idl_add_type_library_module(NAME target OUTPUT_NAME Name HEADER some/Lib.h LIBRARY ns::Library
#                             LIBRARIES idl_library)
# Builds Name.tlb, a shared object that carries only a type library: what LoadTypeLib
# falls back to beside a module that cannot be loaded (another program).
function(idl_add_type_library_module)
  cmake_parse_arguments(ARG "" "NAME;OUTPUT_NAME;HEADER;LIBRARY" "LIBRARIES" ${ARGN})
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_entry.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT
    "// Generated: the type-library entry point of ${ARG_OUTPUT_NAME}.tlb.\n#include \"platform/com/TypeLibrary.h\"\n#include \"${ARG_HEADER}\"\n\nCOM_EXPORT_TYPE_LIBRARY(${ARG_LIBRARY})\n")
  add_library(${ARG_NAME} MODULE "${source}")
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES})
  set_target_properties(${ARG_NAME} PROPERTIES PREFIX "" SUFFIX ".tlb" OUTPUT_NAME "${ARG_OUTPUT_NAME}")
endfunction()
