#pragma once

#include <ostream>
#include <string>

namespace orbit::msg {

// `orbit-msg dissector`: a Lua dissector for Wireshark and tshark, generated from the field
// lists (the build writes it as orbit.lua beside orbit-msg). It reads both channels (TCP ports
// set by the preferences orbit.game_port and orbit.im_port, 7001 and 7002 by default),
// reassembles frames split across segments and several frames in one, and names every field:
//
//   orbit.channel, orbit.direction, orbit.id, orbit.length, orbit.name, orbit.definition;
//   orbit.<Record>.<field>        each field of each record, typed as on the wire (a nested
//                                 record: a subtree; a text: its characters);
//   orbit.<Record>.<field>.count  an array's element count, its elements under it named
//                                 orbit.<Record>.<field>;
//   orbit.rest                    bytes after the last field (the client ignores them).
//
// A body too short for its fields, an unknown id and a length beyond the 1 MiB limit are
// marked as expert notes.
void WriteDissector(std::ostream& out);

// The same into a file, written whole or not at all (the build's step); throws BadInput when the
// file cannot be written.
void WriteDissectorFile(const std::string& path);

}  // namespace orbit::msg
