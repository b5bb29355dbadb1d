/*
 * Gives the migration tests an earlier store as SQL text, together with the names, secrets and ids
 * needed to log in to it. A test runs the dump into an empty database file, starts the server on
 * that file, and then logs in with the listed accounts. The list and the dump describe the same
 * five accounts and must change together, because the dump holds only hashes of the secrets.
 */
#pragma once

// A store as a server of schema version 2 left it (made by that server through its own
// protocol, then dumped): guests with a host-made 64-digit secret and with a short one, two
// accounts whose names differ only in case ("Alice", "alice"), two players whose names do
// ("Nova", "nova"), and an account made by account creation ("carol").

#include <cstdint>

namespace orbit::testing {

// One account of the dump as a client sees it: name and secret are what it sends to log in, and id
// is the account id that the login must give back.
struct EarlierAccount {
  const char* name;
  const char* secret;
  int64_t id;
};

// In order of id, so the entry at index 2 is account 3; tests pick entries by index. The length of
// a secret decides the hash kind expected after a login: those of 64, 49 and 43 bytes reach the 32
// of a host-made secret and are rehashed with the guest key, while those of 15 and 23 bytes stay
// Argon2id.
inline constexpr EarlierAccount kEarlierAccounts[] = {
    {"guest-3f9a1c2b7d40", "9c1e5a7f3b2d4e6a8c0f1e3d5b7a9c2e4f6a8b0d2c4e6f8a0b2d4c6e8f0a2b4c", 1},
    {"guest-short", "steady password", 2},
    {"Alice", "alice guest secret that is long enough to pass 32", 3},
    {"alice", "second alice guest secret, also thirty-two+", 4},
    {"carol", "carol's chosen password", 5},
};

// The closing user_version marks the schema the server has to migrate from. Accounts have no
// hash_kind or name_key here and avatars no player_name_key, and the unique rules compare exact
// names, which is why "Alice" and "alice" can both be stored. The index on player names skips
// empty ones, so accounts 3 to 5 can all be unnamed. Each Argon2id hash carries its own salt and
// cost settings, so this store needs no key file beside it.
inline constexpr const char* kStoreVersion2 = R"sql(
PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
CREATE TABLE meta (key TEXT PRIMARY KEY, value BLOB NOT NULL);
INSERT INTO meta VALUES('login_secret',X'6ed0a5a0b1e142b95f5cae8cb175c48a3deb894790d3d35298576fc0c355deac');
CREATE TABLE accounts (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
INSERT INTO accounts VALUES(1,'guest-3f9a1c2b7d40','$argon2id$v=19$m=65536,t=2,p=1$5VFBBka9biVZAbTje1nupA$eDK50P+ZmM3VRzhLp/Fzsv11KJJ6Wi5DAH+bfJEI3dw',1798955572);
INSERT INTO accounts VALUES(2,'guest-short','$argon2id$v=19$m=65536,t=2,p=1$R0mw20mdbiIOQdfJGYxewg$FTwMHdhJ42FwXd+Hflzw9S9TmBG/zB8IoHORfRLrHWU',1798955572);
INSERT INTO accounts VALUES(3,'Alice','$argon2id$v=19$m=65536,t=2,p=1$1CjBKiSWmELFAJ68/QsSmg$lgLpEE5uh6zS1AkZU52gYJanpmCS+TfUgOPc4VPNz+Y',1798955572);
INSERT INTO accounts VALUES(4,'alice','$argon2id$v=19$m=65536,t=2,p=1$r9resqWmldcCsC58sHi3SA$5Ybb4F9LNKLxSe1/olaEtdEGOvTyPMln0Df3ETQOSlQ',1798955572);
INSERT INTO accounts VALUES(5,'carol','$argon2id$v=19$m=65536,t=2,p=1$oBLsu6QqZillnnzxnQvdpw$JkY9KhtuC4/b03rA9wA5ubc/g9oqU91ereQ7W+uLL+E',1798955572);
CREATE TABLE avatars (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
  player_name TEXT NOT NULL DEFAULT '',
  level INTEGER NOT NULL, exp INTEGER NOT NULL, exp_day INTEGER NOT NULL,
  exp_day_max INTEGER NOT NULL, gold INTEGER NOT NULL, diamond INTEGER NOT NULL,
  cups INTEGER NOT NULL, week_id INTEGER NOT NULL, week_base_cups INTEGER NOT NULL,
  weapon_id INTEGER NOT NULL, clothes_id INTEGER NOT NULL, head_id INTEGER NOT NULL,
  guide_count INTEGER NOT NULL,
  share_day INTEGER NOT NULL, share_day_id INTEGER NOT NULL,
  share_week INTEGER NOT NULL, share_week_id INTEGER NOT NULL, share_total INTEGER NOT NULL
);
INSERT INTO avatars VALUES(1,'Nova',1,0,0,0,500,200,0,2974,0,30000001,30010010,0,0,0,0,0,0,0);
INSERT INTO avatars VALUES(2,'nova',1,0,0,0,500,200,0,2974,0,30000001,30010010,0,0,0,0,0,0,0);
INSERT INTO avatars VALUES(3,'',1,0,0,0,500,200,0,2974,0,30000001,30010010,0,0,0,0,0,0,0);
INSERT INTO avatars VALUES(4,'',1,0,0,0,500,200,0,2974,0,30000001,30010010,0,0,0,0,0,0,0);
INSERT INTO avatars VALUES(5,'',1,0,0,0,500,200,0,2974,0,30000001,30010010,0,0,0,0,0,0,0);
CREATE TABLE items (
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  item_id INTEGER NOT NULL,
  count INTEGER NOT NULL,
  grid INTEGER NOT NULL,
  level INTEGER NOT NULL,
  PRIMARY KEY (account_id, item_id),
  UNIQUE (account_id, grid)
);
INSERT INTO items VALUES(1,30000001,1,0,0);
INSERT INTO items VALUES(1,30010010,1,1,0);
INSERT INTO items VALUES(2,30000001,1,0,0);
INSERT INTO items VALUES(2,30010010,1,1,0);
INSERT INTO items VALUES(3,30000001,1,0,0);
INSERT INTO items VALUES(3,30010010,1,1,0);
INSERT INTO items VALUES(4,30000001,1,0,0);
INSERT INTO items VALUES(4,30010010,1,1,0);
INSERT INTO items VALUES(5,30000001,1,0,0);
INSERT INTO items VALUES(5,30010010,1,1,0);
CREATE TABLE relations (
  owner_id INTEGER NOT NULL REFERENCES accounts(id),
  other_id INTEGER NOT NULL REFERENCES accounts(id),
  kind INTEGER NOT NULL,
  remark TEXT NOT NULL DEFAULT '',
  intimacy INTEGER NOT NULL DEFAULT 0,
  active_time INTEGER NOT NULL,
  PRIMARY KEY (owner_id, kind, other_id)
);
CREATE TABLE match_results (
  room_id INTEGER NOT NULL,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  seed INTEGER NOT NULL,
  team INTEGER NOT NULL,
  place INTEGER NOT NULL,
  won INTEGER NOT NULL,
  kills INTEGER NOT NULL,
  life INTEGER NOT NULL,
  cup_change INTEGER NOT NULL,
  exp_gain INTEGER NOT NULL,
  finished_at INTEGER NOT NULL,
  PRIMARY KEY (room_id, account_id)
);
CREATE UNIQUE INDEX avatars_player_name ON avatars(player_name) WHERE player_name <> '';
CREATE INDEX avatars_ranking ON avatars(cups DESC, account_id);
CREATE INDEX relations_other ON relations(other_id, kind);
PRAGMA user_version = 2;
COMMIT;
)sql";

}  // namespace orbit::testing
