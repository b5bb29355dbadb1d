/*
 * Gives the migration tests a store whose guests are already hashed with a guest key. The dump,
 * the key and the account list belong together: the test runs the dump into a database file,
 * writes the decoded key to the path the store expects, and only then starts the server. With
 * another key the stored hashes would not match the secrets, and the logins would fail.
 */
#pragma once

// A store as a server of schema version 3 left it (made by that server through its own
// protocol, then dumped), with its guest key: two guests, one with a player name ("Vega") and
// level 3, the other with 120 trophies; each holds the goods its level or tier reached.

#include <cstdint>

namespace orbit::testing {

// What a client sends to log in to one account of the dump, and the account id it must get back.
struct Version3Account {
  const char* name;
  const char* secret;  // GuestSecret(seed) of ServerTestSupport.hpp
  int64_t id;
};

// Each secret has 40 bytes, above the 32 a guest secret needs. Tests also use the ids to read the
// migrated avatars and items straight from the store.
inline constexpr Version3Account kVersion3Accounts[] = {
    {"guest-v3-one", "host-made guest secret 0123456789 of one", 1},
    {"guest-v3-two", "host-made guest secret 0123456789 of two", 2},
};

// The 32 bytes of <store>.guest-key, in hex.
inline constexpr const char* kVersion3GuestKey =
    "2deba86ffba90993964eb9d6bd0fd778182451c17e67dc1f8b0015a5e9065fb7";

// Both accounts have hash_kind 2, with a hash of 64 hex digits. The name keys hold the names in
// lower case under unique indexes, so "VEGA" counts as taken once "Vega" exists; the unnamed
// player has a NULL key, which a unique index lets any number of rows share. Neither account holds
// item 30010110, which the test expects after the upgrade. Grids 0, 1 and 1000 are in use for
// both, so an added item needs another one.
inline constexpr const char* kStoreVersion3 = R"sql(
PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
CREATE TABLE meta (key TEXT PRIMARY KEY, value BLOB NOT NULL);
INSERT INTO meta VALUES('login_secret',X'49ea53563bd654c77befbb4eb54bd8a1ad04f0450398562376a95f0d8662810c');
CREATE TABLE accounts (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  created_at INTEGER NOT NULL
, hash_kind INTEGER NOT NULL DEFAULT 0, name_key TEXT);
INSERT INTO accounts VALUES(1,'guest-v3-one','276f450ef4f7f94d94dc10b3b1452f76193c39c418e8589720b2881d5d9e4a7d',1798027200,2,'guest-v3-one');
INSERT INTO accounts VALUES(2,'guest-v3-two','7b4192976facdf52808a6e082cac50f5c6eb21e351f4adeffbf7085bcbf11b75',1798027200,2,'guest-v3-two');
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
, player_name_key TEXT);
INSERT INTO avatars VALUES(1,'Vega',3,0,0,0,500,300,0,2973,0,30000001,30010010,0,0,0,0,0,0,0,'vega');
INSERT INTO avatars VALUES(2,'',1,0,0,0,500,200,120,2973,0,30000001,30010010,0,0,0,0,0,0,0,NULL);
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
INSERT INTO items VALUES(1,30010050,1,1000,0);
INSERT INTO items VALUES(2,30000001,1,0,0);
INSERT INTO items VALUES(2,30010010,1,1,0);
INSERT INTO items VALUES(2,30000050,1,1000,0);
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
CREATE UNIQUE INDEX accounts_name_key ON accounts(name_key);
CREATE UNIQUE INDEX avatars_player_name_key ON avatars(player_name_key);
PRAGMA user_version = 3;
COMMIT;
)sql";

}  // namespace orbit::testing
