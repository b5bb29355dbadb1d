# Writes OUT, a C++ source holding each of FILES (in PAGE_DIR) as a byte array, and PageFiles()
# listing them: the web view's page built into orbit-lobby, so nothing is read at run time.
set(body "")
set(table "")
set(index 0)
foreach(name IN LISTS FILES)
  file(READ ${PAGE_DIR}/${name} hex HEX)
  string(LENGTH "${hex}" length)
  math(EXPR size "${length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
  if(name MATCHES "\\.html$")
    set(type "text/html; charset=utf-8")
  elseif(name MATCHES "\\.js$")
    set(type "text/javascript; charset=utf-8")
  elseif(name MATCHES "\\.css$")
    set(type "text/css; charset=utf-8")
  else()
    set(type "application/octet-stream")
  endif()
  string(APPEND body "constexpr uint8_t kFile${index}[] = {\n    ${bytes}};\n")
  string(APPEND table "    {\"${name}\", \"${type}\", {kFile${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUT}.tmp "// Made by tools/lobby/web/Embed.cmake from tools/lobby/web/page; not edited by hand.
#include \"WebPage.hpp\"

namespace orbit::lobby::web {

namespace {
${body}
const PageFile kFiles[] = {
${table}};
}  // namespace

std::span<const PageFile> PageFiles() {
  return kFiles;
}

}  // namespace orbit::lobby::web
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
