/*
 * Opens rooms, waits for their players to enter and plays each match in one go. A queue request or
 * an operator's call goes through Open and Announce; the signed notice comes back in EnterScene,
 * and the last enter awaited sets off PlayIfReady, which simulates, places, stores and sends, in
 * that order. rooms_ and roomOf_ must agree: an account sits in at most one open room, and leaving
 * or finishing frees it for the next. Leave can start the match too, and a played room is
 * destroyed, so a Room reference is dead once PlayIfReady has played it.
 */
#include "server/services/GameService.hpp"

#include <algorithm>

#include "orbit/common/EnumUpdateAvatarType.hpp"
#include "orbit/common/MatchEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/HostMessages.hpp"
#include "orbit/texts/Texts.hpp"

namespace orbit::server {

using namespace orbit::common;

namespace {

// Spreads consecutive room ids over the whole 64-bit range. Each step can be inverted (an
// addition, xor-shifts, products with odd constants), so two different ids never give the same
// seed.
uint64_t SplitMix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Negative values are sent as 0: the field is unsigned, and a plain cast would turn -1 into
// 4294967295.
void SendAvatar(Connection& c, uint32_t type, int64_t value) {
  c.Send(MsgEnum::GAME_NOTIFY_CLIENT_UPDATE_AVATAR_INFO,
         G2CUpdateAvatarInfo{.uiType = static_cast<uint16_t>(type),
                             .uiValue = static_cast<uint32_t>(std::max<int64_t>(value, 0))});
}

}  // namespace

// What a seat's match did to its player, worked out in the results' transaction.
struct GameService::SeatResult {
  // The total after the match. For a seat without an account it is the entrant's own figure, left
  // unchanged.
  int64_t cups = 0;
  int32_t cupChange = 0;  // as applied: trophies never go below 0
  // Starts as what the simulator's line is worth; for a player it is replaced by what GainExp
  // returns.
  int32_t exp = 0;
  int64_t level = 0;
  bool levelChanged = false;
  // Both tiers stay 0 for a seat without an account, so its tier change comes out as 0.
  int64_t tierBefore = 0;
  int64_t tierAfter = 0;
  PlayerState state;
  std::vector<ItemRecord> unlocked;
};

// matches_ uses the store's own database, so its inserts belong to the transactions begun on the
// store. It is declared before lastRoom_ and so is built first, which the call to LastRoomId
// needs. Numbering goes on from that id after a restart.
GameService::GameService(ServiceContext& context, const PlayersInGame& players,
                         const PlayerUpdates& updates, ServiceRegistry& registry)
    : context_(context),
      players_(players),
      updates_(updates),
      matches_(context.store().db()),
      lastRoom_(matches_.LastRoomId()) {
  registry.On<&GameService::HandleRoom>(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_ROOM, *this);
  registry.On<&GameService::EnterScene>(MsgEnum::CLIENT_REQUEST_GAME_ENTER_SIMPLE_SCENE, *this);
  // The callback holds `this`, so the service must stay alive as long as the registry can report a
  // close.
  registry.OnClose([this](Connection& c) { Closed(c); });
}

// Needed before the first notice goes out: until then Announce names the default host and port 0.
void GameService::SetAddress(std::string host, uint16_t port) {
  host_ = std::move(host);
  port_ = port;
}

// Does no checks: callers make sure that the accounts are distinct and not seated elsewhere, since
// an older entry in roomOf_ would be overwritten here.
uint64_t GameService::Open(const std::vector<uint64_t>& accounts, uint8_t action, uint32_t mapId) {
  // Braced initializers run from left to right, so the seed is made from the id just incremented.
  // If lastRoom_ was 41, the room gets id 42 and the seed SplitMix(42).
  Room room{.id = ++lastRoom_,
            .seed = SplitMix(lastRoom_),
            .action = action,
            .mapId = mapId,
            .mode = ModeOfMap(mapId)};
  room.seated = accounts;
  for (uint64_t a : accounts) roomOf_[a] = room.id;
  rooms_.emplace(room.id, std::move(room));
  return lastRoom_;
}

// Signs the same time that it sends. The client hands back room, action, time and signature, and
// EnterScene checks them together, so a change to the signed fields has to be made in both places.
// A re-enter gets a new time and so a new signature.
void GameService::Announce(Connection& c, const Room& room, uint64_t account) {
  auto time = static_cast<uint32_t>(context_.NowSeconds());
  c.Send(
      MsgEnum::LOGIN_NOTIFY_CLIENT_ENTER_ROOM,
      L2CNotifyEnterRoom{.uiRoomId = room.id,
                         .szIP = host_,
                         .uiPort = port_,
                         .byHandleType = room.action,
                         .uiTime = time,
                         .szSign = context_.trust().SignRoom(account, room.id, room.action, time)});
}

// Each path sends one acknowledgement carrying the request's action and map. The begin time is
// filled in for a success only.
void GameService::HandleRoom(Connection& c, const C2LRequestHandleRoom& m) {
  L2CAckHandleRoomResult ack{.byHandleType = m.byHandleType, .uiMapId = m.uiMapId};
  auto answer = [&](eRoomResult code) {
    ack.uiResult = code;
    if (code == RoomResult_Success) ack.uiBeginTime = static_cast<uint32_t>(context_.NowSeconds());
    c.Send(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_ROOM_RESULT, ack);
  };
  uint64_t account = PlayersInGame::Account(c);
  if (account == 0) return answer(RoomResult_NotSignedIn);
  // Looked up before the switch because all three actions depend on it: queueing needs no seat,
  // leaving and re-entering need one.
  auto seat = roomOf_.find(account);
  try {
    switch (m.byHandleType) {
      case RoomAction_Queue: {
        if (seat != roomOf_.end()) return answer(RoomResult_AlreadySeated);
        // Refused before Open, so a map without a known mode uses up no room id.
        if (ModeOfMap(m.uiMapId) == MatchMode::Unknown) return answer(RoomResult_BadAction);
        uint64_t id = Open({account}, RoomAction_Queue, m.uiMapId);
        // The acknowledgement goes out ahead of the room notice, here and on a re-enter.
        answer(RoomResult_Success);
        context_.log().Print(c.who() + ": account " + std::to_string(account) + " opened room " +
                             std::to_string(id));
        return Announce(c, rooms_.at(id), account);
      }
      case RoomAction_Leave:
        if (seat == roomOf_.end()) return answer(RoomResult_NoRoom);
        // Leave sends the elimination and the new cups on this connection first, so the success
        // below arrives after them. If the others were waiting for this player alone, their match
        // is played inside this call.
        Leave(account, &c);
        return answer(RoomResult_Success);
      case RoomAction_Reenter:
        if (seat == roomOf_.end()) return answer(RoomResult_NoRoom);
        answer(RoomResult_Success);
        return Announce(c, rooms_.at(seat->second), account);
      default:
        return answer(RoomResult_BadAction);
    }
  } catch (const StoreError& e) {
    context_.log().Print(c.who() + ": room request failed: " + e.what());
    answer(RoomResult_ServerError);
  }
}

// Checks in order: who is asking, whether the notice is genuine and recent, and whether the seat
// still exists. Then it marks the player as entered and plays the match if nobody else is awaited.
void GameService::EnterScene(Connection& c, const C2GRequestEnterSimpleScene& m) {
  auto answer = [&](eRoomResult code) {
    c.Send(MsgEnum::GAME_ACK_CLIENT_ENTER_SIMPLE_SCENE_RESULT,
           G2CAckEnterSimpleSceneResult{.uiResult = code});
  };
  uint64_t account = PlayersInGame::Account(c);
  // The account named in the message must be the one that this connection is signed in as, so a
  // notice can't be used from another player's connection.
  if (account == 0 || account != m.uiAccountId) return answer(RoomResult_NotSignedIn);
  switch (context_.trust().VerifyRoom(m.uiAccountId, m.uiRoomId, m.byHandleType, m.uiTime, m.szSign,
                                      context_.NowSeconds())) {
    case Trust::Check::Bad:
    case Trust::Check::Spent:  // not given for a room signature (it is checked, not spent)
      context_.Refused(
          c, "room signature",
          "scene enter of room " + std::to_string(m.uiRoomId) + " refused: bad room signature");
      return answer(RoomResult_BadSignature);
    case Trust::Check::Expired:
      return answer(RoomResult_Expired);
    case Trust::Check::Good:
      break;
  }
  auto seat = roomOf_.find(account);
  // A good signature proves that the notice was issued, not that the seat is still held: the
  // player may have left since, or the match may be over.
  if (seat == roomOf_.end() || seat->second != m.uiRoomId) return answer(RoomResult_NoRoom);
  Room& room = rooms_.at(seat->second);
  // An account is listed once however often it enters. PlayIfReady compares list sizes, so a
  // duplicate would stand in for a player who hasn't come yet.
  if (std::find(room.entered.begin(), room.entered.end(), account) == room.entered.end()) {
    room.entered.push_back(account);
  }
  // Sent before playing, so the client has its answer to the enter before the match messages
  // arrive.
  answer(RoomResult_Success);
  try {
    // May destroy the room, which is why the handler below takes the id from the message. If
    // storing fails the room stays open with its players entered, and another enter tries the
    // match again.
    PlayIfReady(room);
  } catch (const StoreError& e) {
    context_.log().Print("room " + std::to_string(m.uiRoomId) + " failed: " + e.what());
  }
}

// Checks all accounts before it opens anything, so a refusal leaves no room behind and no player
// seated.
uint64_t GameService::StartMatch(const std::vector<uint64_t>& accounts, std::string& error) {
  std::vector<uint64_t> players;
  for (uint64_t a : accounts) {
    // A repeated account is dropped, not refused: 7, 7, 9 makes a match for two players.
    if (std::find(players.begin(), players.end(), a) != players.end()) continue;
    if (players_.Online(a) == nullptr) {
      error = "player " + std::to_string(a) + " is not in the game";
      return 0;
    }
    if (roomOf_.contains(a)) {
      error = "player " + std::to_string(a) + " is in room " + std::to_string(roomOf_.at(a));
      return 0;
    }
    players.push_back(a);
  }
  // Counted after duplicates are dropped. An empty list ends up here too.
  if (players.empty() || players.size() > 2 * sim::kTeamSize) {
    error = "a match takes 1 to " + std::to_string(2 * sim::kTeamSize) + " players";
    return 0;
  }
  uint64_t id = Open(players, RoomAction_Queue, 0);
  // Online can be dereferenced: the loop above found a connection for each of these accounts, and
  // nothing in between removes one.
  for (uint64_t a : players) Announce(*players_.Online(a), rooms_.at(id), a);
  context_.log().Print("operator opened room " + std::to_string(id));
  return id;
}

// Takes the account out of its room and charges the penalty. `c` is null when the connection is
// already gone; the result is then stored without telling anyone. An account without a seat is
// ignored, which Closed relies on.
void GameService::Leave(uint64_t account, Connection* c) {
  auto seat = roomOf_.find(account);
  if (seat == roomOf_.end()) return;
  uint64_t roomId = seat->second;
  roomOf_.erase(seat);
  Room& room = rooms_.at(roomId);
  // Both lists must shrink together, or PlayIfReady would compare the entered players with a wrong
  // number of seats.
  std::erase(room.seated, account);
  std::erase(room.entered, account);

  auto id = static_cast<int64_t>(account);
  Transaction tx = context_.store().Begin();
  PlayerState p = PlayerState::Load(context_.store(), id);
  int64_t before = p.avatar.cups;
  // The sum is floored at 0, and `applied` below is the real difference. With 3 cups and a sum of
  // -7, the player ends at 0 and the change stored and sent is -3, not -10.
  rules::SetCups(p.avatar, std::max<int64_t>(before + sim::kLeavePenalty, 0), context_.Week());
  context_.store().SaveAvatar(p.avatar);
  auto applied = static_cast<int32_t>(p.avatar.cups - before);
  // Written in the transaction that saves the cups, so a penalty and its match record are kept or
  // lost together. Team, place and the other match figures stay at their defaults, as nothing was
  // played.
  matches_.Insert({.roomId = static_cast<int64_t>(roomId),
                   .accountId = id,
                   .seed = static_cast<int64_t>(room.seed),
                   .cupChange = applied,
                   .finishedAt = context_.NowSeconds()});
  // Messages go out after the commit, so the client isn't told of a penalty that failed to store.
  tx.Commit();
  context_.log().Print("account " + std::to_string(account) + " left room " +
                       std::to_string(roomId));
  if (c != nullptr) {
    c->Send(MsgEnum::GAME_ACK_CLIENT_ELIMINATE, G2CAckClientEliminate{.cupChange = applied});
    SendAvatar(*c, UpdateAvatarType_CupNum, p.avatar.cups);
    SendAvatar(*c, UpdateAvatarType_CupWeekNum, rules::WeekChange(p.avatar, context_.Week()));
  }
  // Without humans there is no match to play, so the room simply goes.
  if (room.seated.empty()) {
    rooms_.erase(roomId);
  } else {
    // The one who left may have been the last one awaited: with three seated and two entered, the
    // third's leaving makes it two of two, and the match starts now.
    PlayIfReady(room);
  }
}

void GameService::Closed(Connection& c) {
  // Seats depend on the game channel alone, so a close on another channel changes nothing.
  if (c.channel() != Channel::Game) return;
  // The login service has already let the connection go: whoever is seated and no longer in
  // the game has left.
  std::vector<uint64_t> gone;
  // Collected first and removed afterwards: Leave erases from roomOf_, and a match it starts
  // erases more entries, which would break this loop's iterator.
  for (const auto& [account, room] : roomOf_) {
    if (players_.Online(account) == nullptr) gone.push_back(account);
  }
  for (uint64_t account : gone) {
    // Caught per account, so one failure doesn't keep the others in their seats. An account whose
    // seat went with a match started by an earlier Leave in this loop is skipped inside Leave.
    try {
      Leave(account, nullptr);
    } catch (const StoreError& e) {
      context_.log().Print("leave of account " + std::to_string(account) + " failed: " + e.what());
    }
  }
}

// Plays the room once nobody is awaited, then forgets it. When Play throws, the lines that clear
// the maps don't run and the room stays as it was.
void GameService::PlayIfReady(Room& room) {
  // Comparing sizes is enough because `entered` holds distinct accounts that are all in `seated`.
  if (room.seated.empty() || room.entered.size() < room.seated.size()) return;
  uint64_t id = room.id;
  Play(room);
  // Frees the players to queue again; this has to come before the room and its list of seats are
  // erased.
  for (uint64_t a : rooms_.at(id).seated) roomOf_.erase(a);
  rooms_.erase(id);
}

// A match as played: the simulation, the placement by score over both teams (ties by seat,
// `order` best first) and what each seat's match did to its player.
struct GameService::Played {
  sim::MatchPlay play;
  std::vector<size_t> order;
  std::vector<int32_t> place;
  std::vector<SeatResult> results;
  int64_t now = 0;
};

// Results are stored before anyone hears of them: if the store throws, no result has been sent.
void GameService::Play(Room& room) {
  // Sets the simulation and one timestamp for the whole match, so the stored rows and the messages
  // carry the same time.
  Played m{.play = sim::Play(room.seed, Entrants(room), sim::TeamSize(room.mode)),
           .now = context_.NowSeconds()};
  Place(m);
  StoreResults(room, m);
  context_.log().Print("room " + std::to_string(room.id) + " played (" +
                       std::string(MatchModeName(room.mode)) + "): team " +
                       std::to_string(m.play.winner) + " won");
  for (size_t seat = 0; seat < m.play.players.size(); ++seat) {
    // Id 0 marks a seat that no account holds; it has nobody to write to.
    if (m.play.players[seat].id == 0) continue;
    // A player who is offline by now keeps the stored result and gets no messages.
    if (Connection* c = players_.Online(m.play.players[seat].id)) SendResults(*c, room, m, seat);
  }
}

// Builds the entrants in seat order from the avatars as they are now, not as they were when the
// room opened.
std::vector<sim::Entrant> GameService::Entrants(const Room& room) {
  std::vector<sim::Entrant> humans;
  for (uint64_t a : room.seated) {
    auto avatar = context_.store().LoadAvatar(static_cast<int64_t>(a));
    // An account without an avatar doesn't take part, though PlayIfReady still frees its seat
    // afterwards.
    if (!avatar) continue;
    humans.push_back({.id = a,
                      .name = avatar->playerName.empty() ? std::to_string(a) : avatar->playerName,
                      .cups = avatar->cups,
                      .headId = static_cast<uint32_t>(avatar->headId)});
  }
  return humans;
}

// Turns scores into `order` (seats, best first) and its inverse `place` (rank of a seat, from 1).
// Scores 5, 9, 9, 2 give order 1, 2, 0, 3 and places 3, 1, 2, 4.
void GameService::Place(Played& m) {
  const size_t n = m.play.players.size();
  m.order.resize(n);
  for (size_t i = 0; i < n; ++i) m.order[i] = i;
  // The sort must be stable: equal scores keep their seat order, so the lower seat gets the better
  // place.
  std::stable_sort(m.order.begin(), m.order.end(), [&](size_t a, size_t b) {
    return m.play.lines[a].score > m.play.lines[b].score;
  });
  m.place.resize(n);
  for (size_t k = 0; k < n; ++k) m.place[m.order[k]] = static_cast<int32_t>(k + 1);
}

// Needs Place to have run, as the rows store m.place. One transaction covers all seats, so a
// failure on a late seat doesn't leave earlier players with their rewards.
void GameService::StoreResults(const Room& room, Played& m) {
  const size_t n = m.play.players.size();
  m.results.assign(n, SeatResult{});
  Transaction tx = context_.store().Begin();
  for (size_t i = 0; i < n; ++i) {
    const sim::PlayerLine& line = m.play.lines[i];
    SeatResult& r = m.results[i];
    r.exp = sim::ExpGain(line);
    // A seat without an account has nothing to load or save. Its figures are still filled in,
    // because the elimination notices and the summary show them to the players; its cup change is
    // the raw one, not cut at 0.
    if (m.play.players[i].id == 0) {
      r.cups = m.play.players[i].cups;
      r.cupChange = sim::CupChange(line);
      continue;
    }
    auto id = static_cast<int64_t>(m.play.players[i].id);
    r.state = PlayerState::Load(context_.store(), id);
    AvatarRecord& a = r.state.avatar;
    // Read before SetCups changes the avatar; taken later, it would equal tierAfter and no tier
    // change would show.
    r.tierBefore = rules::TierOf(context_.tables(), a.cups);
    int64_t before = a.cups;
    rules::SetCups(a, std::max<int64_t>(before + sim::CupChange(line), 0), context_.Week());
    r.cups = a.cups;
    // What was really applied after the floor at 0: with 4 cups and a loss of 10 this is -4.
    r.cupChange = static_cast<int32_t>(a.cups - before);
    r.tierAfter = rules::TierOf(context_.tables(), a.cups);
    int64_t startLevel = a.level;
    // GainExp works on the avatar itself, so the level is compared with the copy taken just
    // before. Its return value replaces the simulator's figure in what is stored and shown.
    r.exp = static_cast<int32_t>(rules::GainExp(context_.tables(), a, r.exp, context_.Day()));
    r.level = a.level;
    r.levelChanged = a.level != startLevel;
    context_.store().SaveAvatar(a);
    // Comes after the cups and the exp, so unlocks are judged by the avatar as it stands after
    // this match.
    r.unlocked = rules::GrantUnlocked(context_.store(), context_.tables(), a, r.state.items);
    matches_.Insert({.roomId = static_cast<int64_t>(room.id),
                     .accountId = id,
                     .seed = static_cast<int64_t>(room.seed),
                     .team = line.team,
                     .place = m.place[i],
                     .won = line.team == m.play.winner ? 1 : 0,
                     .kills = line.kills,
                     .life = line.life,
                     .cupChange = r.cupChange,
                     .expGain = r.exp,
                     .finishedAt = m.now});
  }
  tx.Commit();
}

// Gives an empty name when the tables have no row for these cups.
std::string GameService::TierName(int64_t cups) const {
  const RankCupRow* row = context_.tables().GetRankLv(cups);
  return row != nullptr ? std::string(Texts::InLanguage("English", row->m_rankName))
                        : std::string();
}

// Writes one player's whole outcome in a fixed order: the result, the attributes, the
// eliminations, the avatar updates, the unlocked items and last the summary. It reads what
// StoreResults worked out and loads nothing again.
void GameService::SendResults(Connection& c, const Room& room, const Played& m, size_t seat) {
  const sim::MatchPlay& play = m.play;
  const SeatResult& mine = m.results[seat];
  c.Send(MsgEnum::GAME_ACK_CLIENT_HANDLE_SIMPLE_SCENE_RESULT,
         G2CAckHandleSimpleSceneResult{.uiBeginTime = static_cast<uint32_t>(m.now),
                                       .uiResult = RoomResult_Success});
  c.Send(MsgEnum::GAME_SEND_CLIENT_ATTR_INFO,
         G2CSendClientAttrInfo{.attr = rules::Attributes(context_.tables(), mine.state.items)});
  // Each receiver gets all eliminations of the match, not just its own. Cups and tier shown for a
  // victim are those after the match, because the results are complete by now.
  for (const sim::Elimination& e : play.eliminations) {
    const SeatResult& victim = m.results[e.victim];
    c.Send(MsgEnum::GAME_ACK_CLIENT_DIE_INFO,
           G2CAckClientDieInfo{
               .life = e.time,
               .selfId = play.players[e.victim].id,
               .selfName = play.players[e.victim].name,
               .name = e.eliminator >= 0 ? play.players[e.eliminator].name : std::string(),
               .rankName = TierName(victim.cups),
               .scupNum = static_cast<uint32_t>(std::max<int64_t>(victim.cups, 0)),
               .cupChange = victim.cupChange,
               .rankChange = static_cast<int32_t>(victim.tierAfter - victim.tierBefore)});
  }
  const AvatarRecord& a = mine.state.avatar;
  SendAvatar(c, UpdateAvatarType_CupNum, a.cups);
  SendAvatar(c, UpdateAvatarType_CupWeekNum, rules::WeekChange(a, context_.Week()));
  // The level is sent just when it moved; cups and exp are sent every time.
  if (mine.levelChanged) SendAvatar(c, UpdateAvatarType_Level, a.level);
  SendAvatar(c, UpdateAvatarType_Exp, a.exp);
  SendAvatar(c, UpdateAvatarType_ExpDay, a.expDay);
  updates_.SendItems(c, mine.unlocked);
  // Send takes a MsgEnum, so the host's own message id is cast to it.
  c.Send(static_cast<MsgEnum>(kHostMatchSummaryId), Summary(room, m, seat));
}

// The host's records: the receiver's team first, each team by score.
G2HMatchSummary GameService::Summary(const Room& room, const Played& m, size_t seat) const {
  const sim::MatchPlay& play = m.play;
  const SeatResult& mine = m.results[seat];
  // Teams are numbered 0 and 1, so `1 - team` below is the other side. For a receiver on team 1
  // the list holds team 1 and then team 0.
  const int team = play.lines[seat].team;
  G2HMatchSummary summary{.uiRoomId = room.id,
                          .ownRank = m.place[seat],
                          .remainSecs = play.RemainSecs(),
                          .mode = std::string(MatchModeName(room.mode))};
  for (int side : {team, 1 - team}) {
    // Walking `order` and skipping the other side keeps each team sorted by score without another
    // sort.
    for (size_t i : m.order) {
      const sim::PlayerLine& l = play.lines[i];
      if (l.team != side) continue;
      summary.rankList.push_back(MatchRankEntry{.uiOwnerId = play.players[i].id,
                                                .name = play.players[i].name,
                                                .score = l.score,
                                                .atttckNum = l.kills,
                                                .assistNum = l.assists,
                                                .exp = m.results[i].exp,
                                                .cellNum = l.cells,
                                                .resultFlag = l.resultFlag,
                                                .headid = play.players[i].headId});
      // Counts living teammates and leaves the receiver out.
      if (side == team && i != seat && l.alive) ++summary.livedNum;
    }
  }
  const AvatarRecord& a = mine.state.avatar;
  // Cut to a direction: from tier 2 to 5 gives 1 and a star, from 5 to 3 gives -1 and none. The
  // elimination notices send the full difference instead.
  int64_t rankChange = std::clamp<int64_t>(mine.tierAfter - mine.tierBefore, -1, 1);
  summary.own = MatchSummary{.resultFlag = play.lines[seat].resultFlag,
                             .level = static_cast<int32_t>(a.level),
                             .rankName = TierName(a.cups),
                             .scupNum = static_cast<int32_t>(a.cups),
                             .cupChange = mine.cupChange,
                             .exp = mine.exp,
                             .star = rankChange > 0 ? 1 : 0,
                             .rankChange = static_cast<int32_t>(rankChange)};
  return summary;
}

}  // namespace orbit::server
