// A host of its own on the installed library: it starts a runtime on the headless host, hands
// it the avatar message a login server sends, and reads the player back.
#include <cstdio>
#include <string>

#include "orbit/Runtime.hpp"
#include "orbit/platform/headless/HeadlessHost.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/text/NumberText.hpp"
#include "orbit/text/Split.hpp"

int main() {
  orbit::HeadlessHost host;
  orbit::Runtime runtime(host.Services());
  host.transport.Connect(&runtime);
  runtime.GameStart();

  orbit::L2CSendAvatarInfo avatar;
  avatar.AvatarInfo.uiPlayerId = 18446744073709551615ull;
  avatar.AvatarInfo.szPlayerName = "Nova";
  avatar.AvatarInfo.uiPlayerLevel = 7;
  orbit::BinaryWriter writer;
  orbit::Encode(writer, avatar);
  host.transport.PeerSend(orbit::Channel::Game,
                          orbit::ToWire(orbit::MsgEnum::LOGIN_SEND_CLIENT_AVATAR_INFO),
                          writer.Bytes());
  host.transport.Pump();

  const orbit::PlayerManager& player = runtime.playerManager;
  std::string line = std::string(player.GetName()) + " level " +
                     orbit::FormatNumber(player.GetLv()) + " id " +
                     orbit::U64ToText(player.GetPlayerID());
  std::printf("%s\n", line.c_str());
  bool ok = orbit::SplitString(line, ' ').size() == 5 && player.GetName() == "Nova" &&
            player.GetLv() == 7 && player.GetPlayerID() == avatar.AvatarInfo.uiPlayerId;
  return ok ? 0 : 1;
}
