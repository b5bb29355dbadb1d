/*
 * Plays a whole two-team match from a seed and works out the cups and experience each player earns
 * from it. Play fills the seats, runs timed events until a team is wiped out or time is up, then
 * settles the winner and each line's result, which CupChange and ExpGain read. The order of dice
 * draws is part of the outcome, so adding, removing or moving a draw changes what a given seed
 * produces.
 */
#include "server/sim/MatchSimulator.hpp"

#include <algorithm>
#include <random>

namespace orbit::server::sim {

using namespace orbit::common;

namespace {

// std::mt19937_64 is fixed by the standard, so the match is the same on every platform; the
// picks take remainders rather than the library's distributions, which are not.
class Dice {
 public:
  explicit Dice(uint64_t seed) : engine_(seed) {}
  // n must not be zero, as it is the divisor.
  size_t Below(size_t n) { return static_cast<size_t>(engine_() % n); }
  bool OneIn(size_t n) { return Below(n) == 0; }

 private:
  std::mt19937_64 engine_;
};

// A negative team selects both teams; the indexes come out in ascending order.
std::vector<size_t> Alive(const MatchPlay& m, int team) {
  std::vector<size_t> out;
  for (size_t i = 0; i < m.lines.size(); ++i) {
    if (m.lines[i].alive && (team < 0 || m.lines[i].team == team)) out.push_back(i);
  }
  return out;
}

int32_t Cells(const MatchPlay& m, int team) {
  int32_t n = 0;
  for (const PlayerLine& l : m.lines) n += l.team == team ? l.cells : 0;
  return n;
}

int32_t Score(const MatchPlay& m, int team) {
  int32_t n = 0;
  for (const PlayerLine& l : m.lines) n += l.team == team ? l.score : 0;
  return n;
}

}  // namespace

uint32_t MatchPlay::RemainSecs() const {
  return endTime < kMatchSecs ? kMatchSecs - endTime : 0;
}

MatchPlay Play(uint64_t seed, const std::vector<Entrant>& humans, size_t teamSize) {
  MatchPlay m;
  std::vector<Entrant> seats[2];
  // Humans alternate between the teams: with a team size of 2, entrants 0 and 2 face 1 and 3, and
  // a fifth is left out.
  for (size_t i = 0; i < humans.size(); ++i) {
    auto& team = seats[i % 2];
    if (team.size() < teamSize) team.push_back(humans[i]);
  }
  int bot = 0;
  for (int t = 0; t < 2; ++t) {
    while (seats[t].size() < teamSize) {
      seats[t].push_back(Entrant{.id = 0, .name = "Bot " + std::to_string(++bot), .cups = 0});
    }
    for (Entrant& e : seats[t]) {
      // Players and lines grow together, so one index names the same participant in both.
      m.players.push_back(std::move(e));
      m.lines.push_back(PlayerLine{.team = t, .cells = kStartCells});
    }
  }

  Dice dice(seed);
  uint32_t time = 0;
  for (;;) {
    // Events are 3 to 12 seconds apart; one that would fall at or past the limit is not played.
    time += 3 + static_cast<uint32_t>(dice.Below(10));
    if (time >= kMatchSecs) {
      time = kMatchSecs;
      break;
    }
    std::vector<size_t> alive = Alive(m, -1);
    // Both teams have someone alive here because a wipeout ends the loop, provided teamSize is at
    // least 1.
    size_t attacker = alive[dice.Below(alive.size())];
    int enemy = 1 - m.lines[attacker].team;
    std::vector<size_t> targets = Alive(m, enemy);
    size_t victim = attacker;
    int eliminator = -1;
    if (dice.OneIn(25)) {
      // A cell lost to the player's own overreach: nobody takes it.
    } else {
      victim = targets[dice.Below(targets.size())];
      eliminator = static_cast<int>(attacker);
      PlayerLine& a = m.lines[attacker];
      a.kills += 1;
      a.score += 10;
      // The attacker gains the cell the victim loses below, so only an overreach lowers the total.
      a.cells += 1;
      std::vector<size_t> helpers = Alive(m, 1 - enemy);
      std::erase(helpers, attacker);
      if (!helpers.empty() && dice.OneIn(2)) {
        PlayerLine& h = m.lines[helpers[dice.Below(helpers.size())]];
        h.assists += 1;
        h.score += 5;
      }
    }
    PlayerLine& v = m.lines[victim];
    v.cells -= 1;
    if (v.cells > 0) continue;
    v.alive = false;
    v.life = time;
    m.eliminations.push_back(Elimination{time, victim, eliminator});
    int team = v.team;
    // Only the victim's team can have just become empty, so the other one wins.
    if (Alive(m, team).empty()) {
      m.winner = 1 - team;
      m.wipeout = true;
      break;
    }
  }
  m.endTime = time;
  if (!m.wipeout) {
    int32_t c0 = Cells(m, 0), c1 = Cells(m, 1);
    // On time, more cells win, then the higher score; a full tie goes to team 0.
    m.winner = c0 != c1 ? (c0 > c1 ? 0 : 1) : (Score(m, 1) > Score(m, 0) ? 1 : 0);
  }
  for (PlayerLine& l : m.lines) {
    if (l.alive) l.life = m.endTime;
    bool won = l.team == m.winner;
    l.resultFlag = won ? (m.wipeout ? MatchResult_Triumph : MatchResult_Victory)
                       : (m.wipeout ? MatchResult_Crushed : MatchResult_Defeat);
  }
  return m;
}

int32_t CupChange(const PlayerLine& line) {
  // The cap keeps a loss a loss: ten or more kills still cost 5 cups in a defeat and 10 when
  // crushed.
  int32_t kills = std::min(line.kills, 10);
  switch (line.resultFlag) {
    case MatchResult_Triumph:
      return 25 + kills;
    case MatchResult_Victory:
      return 20 + kills;
    case MatchResult_Defeat:
      return -(15 - kills);
    default:
      return -(20 - kills);
  }
}

int32_t ExpGain(const PlayerLine& line) {
  bool won = line.resultFlag <= MatchResult_Victory;  // a triumph or a victory
  // A winner with 3 kills, 1 assist and 100 seconds alive gets 20 + 12 + 2 + 6 + 30 = 70.
  return 20 + 4 * line.kills + 2 * line.assists + static_cast<int32_t>(line.life / 15) +
         (won ? 30 : 0);
}

}  // namespace orbit::server::sim
