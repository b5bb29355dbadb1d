#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orbit::lobby::web {

// A file of the page (tools/lobby/web/page), built into the program (Embed.cmake).
struct PageFile {
  std::string_view path;  // "index.html", "app.js", "style.css"
  std::string_view type;  // its Content-Type
  std::span<const uint8_t> bytes;
};

std::span<const PageFile> PageFiles();

}  // namespace orbit::lobby::web
