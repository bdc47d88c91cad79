# Writes OUTPUT, a C++ source holding the bytes of each scheme file of SCHEMES (a list
# separated by "|") under the upper-cased name of the file without its extension: the
# markup schemes built into the program.
string(REPLACE "|" ";" scheme_files "${SCHEMES}")
set(arrays "")
set(entries "")
set(index 0)
foreach(scheme_file IN LISTS scheme_files)
  get_filename_component(name "${scheme_file}" NAME_WE)
  string(TOUPPER "${name}" name)
  file(READ "${scheme_file}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  string(APPEND arrays "const unsigned char kScheme${index}[] = {\n${bytes}0};\n")
  string(APPEND entries "    {u\"${name}\", {reinterpret_cast<const char*>(kScheme${index}), ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new" "// Generated from the scheme files by EmbedSchemes.cmake.
#include \"engine/framework/BuiltinMarkupSchemes.h\"

#include <utility>

namespace framework {

namespace {

${arrays}
const std::pair<std::u16string_view, std::string_view> kSchemes[] = {
${entries}};

} // namespace

std::optional<std::string_view> FindBuiltinMarkupScheme(std::u16string_view upperCaseName)
{
    for (const auto& [name, bytes] : kSchemes) {
        if (name == upperCaseName)
            return bytes;
    }
    return std::nullopt;
}

} // namespace framework
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
