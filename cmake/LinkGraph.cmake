# Writes the build's link graph for the layering check (tools/layers): every target the
# source tree defines, with the folder that defines it, its sources and the libraries it
# links (LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES as written, generator expressions
# included). Called once at the end of the top CMakeLists.txt, after every folder is added.

set(SUITE_LINK_GRAPH "${PROJECT_BINARY_DIR}/layers/link-graph.json" CACHE INTERNAL
    "where the configure step writes the targets and what they link")

# A JSON string holding `text`.
function(_link_graph_string out_var text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out_var} "\"${text}\"" PARENT_SCOPE)
endfunction()

# A JSON array of the strings in the list `items`.
function(_link_graph_array out_var items)
  set(joined "")
  set(separator "")
  foreach(item IN LISTS items)
    _link_graph_string(element "${item}")
    string(APPEND joined "${separator}${element}")
    set(separator ", ")
  endforeach()
  set(${out_var} "[${joined}]" PARENT_SCOPE)
endfunction()

# The JSON object of one target: {"folder": ..., "sources": [...], "links": [...]}.
function(_link_graph_entry out_var target)
  get_target_property(folder ${target} SOURCE_DIR)
  set(links "")
  foreach(property IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(value ${target} ${property})
    if(value)
      list(APPEND links ${value})
    endif()
  endforeach()
  get_target_property(sources ${target} SOURCES)
  if(NOT sources)
    set(sources "")
  endif()
  _link_graph_string(folder_json "${folder}")
  _link_graph_array(sources_json "${sources}")
  _link_graph_array(links_json "${links}")
  set(${out_var} "{\"folder\": ${folder_json}, \"sources\": ${sources_json}, \"links\": ${links_json}}" PARENT_SCOPE)
endfunction()

function(suite_write_link_graph)
  suite_targets_below(targets "${PROJECT_SOURCE_DIR}")
  set(body "")
  set(separator "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "UTILITY")
      _link_graph_string(name_json "${target}")
      _link_graph_entry(entry ${target})
      string(APPEND body "${separator}  ${name_json}: ${entry}")
      set(separator ",\n")
    endif()
  endforeach()
  file(WRITE "${SUITE_LINK_GRAPH}" "{\"targets\": {\n${body}\n}}\n")
endfunction()
