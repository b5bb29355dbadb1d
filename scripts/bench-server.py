#!/usr/bin/env python3
"""orbit-server measured from outside (scripts/bench-server.sh runs this).

orbit-load on loopback against orbit-server pinned to two cores, beside orbit-echo on the same
cores (the floor: the same framing, every request answered at once), medians of --repeat runs
of --seconds each: heartbeats, ranking pages at 1,000 and 100,000 players (beside a floor whose
answer is as large as the page), the lobby mix, committed purchases beside a bare SQLite loop
(orbit-sqlite-loop) on the same cores, and the purchase ledger after --kills kill -9s. The
tables go into docs/PERFORMANCE.md between the server section's markers (nothing else there
is touched), unless --no-write.
"""

import argparse
import os
import socket
import struct
import threading
import random
import re
import signal
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BEGIN = "<!-- scripts/bench-server.sh writes this section: begin -->"
END = "<!-- scripts/bench-server.sh writes this section: end -->"
LOOSE = ["--logins-per-address", "1000000000", "--logins-per-account", "1000000000",
         "--accounts-per-address", "1000000000", "--max-per-address", "100000",
         "--max-connections", "100000"]
MIX = "purchase=1,strengthen=2,equip=1,heartbeat=2"
CLIENTS = [1, 50, 200]


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--build", default=os.path.join(ROOT, "build", "default"))
    p.add_argument("--server-cpus", default="0,1")
    p.add_argument("--load-cpus", default="2-9")
    p.add_argument("--seconds", type=float, default=2.0)
    p.add_argument("--repeat", type=int, default=3)
    p.add_argument("--kills", type=int, default=10)
    p.add_argument("--large", type=int, default=100000, help="players of the large ranking")
    p.add_argument("--server-build", help="where orbit-server comes from (default --build): "
                   "an earlier build, measured with this build's load tools")
    p.add_argument("--attacks", action="store_true",
                   help="also each attack on the budgets beside 20 good clients")
    p.add_argument("--only-attacks", action="store_true")
    p.add_argument("--no-write", action="store_true")
    return p.parse_args()


ARGS = parse_args()


def tool(name):
    build = ARGS.server_build if name == "orbit-server" and ARGS.server_build else ARGS.build
    for sub in ("tools/load", "server"):
        path = os.path.join(build, sub, name)
        if os.path.exists(path):
            return path
    sys.exit(f"bench-server: {name} is not built under {ARGS.build}")


def pinned(cpus, argv):
    return ["taskset", "-c", cpus] + argv


class Listener:
    """orbit-server or orbit-echo, started pinned; the two ports read from its stdout."""

    def __init__(self, argv, log):
        self.log = open(log, "ab")
        self.proc = subprocess.Popen(pinned(ARGS.server_cpus, argv), stdout=subprocess.PIPE,
                                     stderr=self.log)
        ports = {}
        deadline = time.time() + 30
        while len(ports) < 2 and time.time() < deadline:
            line = self.proc.stdout.readline().decode()
            if not line:
                break
            m = re.search(r"listening (game|im) \S+:(\d+)", line)
            if m:
                ports[m.group(1)] = int(m.group(2))
        if len(ports) < 2:
            sys.exit(f"bench-server: {argv[0]} did not start")
        self.game, self.im = ports["game"], ports["im"]

    def stop(self, sig=signal.SIGTERM):
        self.proc.send_signal(sig)
        self.proc.wait(timeout=30)
        self.log.close()


def server(db, work, flags=None):
    return Listener([tool("orbit-server"), "--listen", "127.0.0.1:0,0", "--db", db] +
                    (LOOSE if flags is None else flags), os.path.join(work, "server.log"))


# The attacks meet the default budgets; only the good clients' logins from 127.0.0.1 (the
# same accounts, run after run) get loose rates.
ATTACK_FLAGS = ["--logins-per-address", "1000000", "--logins-per-account", "1000000",
                "--accounts-per-address", "1000000"]


def echo(work, ranking_bytes=None):
    argv = [tool("orbit-echo")]
    if ranking_bytes is not None:
        argv += ["--ranking-bytes", str(int(ranking_bytes))]
    return Listener(argv, os.path.join(work, "echo.log"))


def load(target, clients, mix, floor=False, prefix="c-", seconds=None, requests=10**9,
         ledger=None):
    argv = [tool("orbit-load"), "--server", f"127.0.0.1:{target.game},{target.im}",
            "--clients", str(clients), "--threads", str(min(clients, 6)), "--mix", mix,
            "--prefix", prefix, "--requests", str(requests), "--quiet",
            "--seconds", str(seconds if seconds is not None else ARGS.seconds)]
    if floor:
        argv.append("--floor")
    if ledger:
        argv += ["--ledger", ledger]
    out = subprocess.run(pinned(ARGS.load_cpus, argv), capture_output=True, text=True,
                         timeout=600).stdout
    result = {"kinds": {}, "errors": []}
    for line in out.splitlines():
        words = line.split()
        if not words:
            continue
        if words[0] == "kind":
            kv = dict(zip(words[2::2], words[3::2]))
            result["kinds"][words[1]] = {k: float(v) for k, v in kv.items()}
        elif words[0] == "total":
            result["total"] = {k: float(v) for k, v in zip(words[1::2], words[2::2])}
        elif words[0] == "error":
            result["errors"].append(line)
    if "total" not in result:
        sys.exit("bench-server: orbit-load gave no report:\n" + out)
    return result


def median_of(runs, pick):
    return statistics.median(pick(r) for r in runs)


def measure(make_target, clients, mix, floor=False, prefix="c-"):
    """Medians of --repeat runs: requests a second, p99 in ms, mean answer bytes, errors."""
    runs = []
    for _ in range(ARGS.repeat):
        runs.append(load(make_target, clients, mix, floor=floor, prefix=prefix))
    first_kind = next(iter(runs[0]["kinds"]))
    return {
        "rps": median_of(runs, lambda r: r["total"]["rps"]),
        "p99": median_of(runs, lambda r: r["total"]["p99_us"]) / 1000,
        "bytes": median_of(runs, lambda r: r["kinds"][first_kind]["bytes"]),
        "lost": sum(r["total"]["lost"] for r in runs),
        "errors": sum(r["total"]["errors"] for r in runs),
    }


def populate(db, players):
    """Adds players (not loadable: no secret logs them in) with trophies, the server stopped."""
    con = sqlite3.connect(db)
    have = con.execute("SELECT COUNT(*) FROM accounts WHERE name LIKE 'bulk-%'").fetchone()[0]
    rng = random.Random(27)
    rows = []
    for i in range(have, players):
        rows.append((f"bulk-{i}", rng.randrange(0, 3000)))
    with con:
        for name, cups in rows:
            cur = con.execute(
                "INSERT INTO accounts (name, name_key, password_hash, hash_kind, created_at) "
                "VALUES (?, ?, '-', 2, 0)", (name, name))
            con.execute(
                "INSERT INTO avatars (account_id, player_name, level, exp, exp_day, exp_day_max,"
                " gold, diamond, cups, week_id, week_base_cups, weapon_id, clothes_id, head_id,"
                " guide_count, share_day, share_day_id, share_week, share_week_id, share_total)"
                " VALUES (?, ?, 1, 0, 0, 0, 500, 200, ?, 0, 0, 30000001, 30010010, 0, 0, 0, 0, 0,"
                " 0, 0)", (cur.lastrowid, name, cups))
    con.close()


def grant(db, prefix, level=40, diamond=1_000_000, gold=1_000_000_000):
    con = sqlite3.connect(db)
    with con:
        con.execute("UPDATE avatars SET level = ?, diamond = ?, gold = ? WHERE account_id IN "
                    "(SELECT id FROM accounts WHERE name LIKE ?)", (level, diamond, gold,
                                                                    prefix + "%"))
    con.close()


def fresh_store(work, name, players):
    db = os.path.join(work, name)
    s = server(db, work)  # the schema
    s.stop()
    populate(db, players)
    return db


def ledger_check(db, acked_path):
    con = sqlite3.connect(db)
    integrity = con.execute("PRAGMA integrity_check").fetchone()[0]
    stored = {}
    for account, goods in con.execute("SELECT account_id, goods_id FROM purchases"):
        stored[(account, goods)] = stored.get((account, goods), 0) + 1
    doubled = sum(1 for n in stored.values() if n > 1)
    acked = lost = 0
    with open(acked_path) as f:
        for line in f:
            account, goods = map(int, line.split())
            acked += 1
            lost += stored.get((account, goods), 0) == 0
    unbalanced = con.execute(
        "SELECT COUNT(*) FROM avatars a WHERE a.level = 40 AND a.diamond <> 1000000 - "
        "(SELECT COALESCE(SUM(price), 0) FROM purchases p WHERE p.account_id = a.account_id)"
    ).fetchone()[0]
    con.close()
    return {"integrity": integrity, "acked": acked, "stored": sum(stored.values()),
            "lost": lost, "doubled": doubled, "unbalanced": unbalanced}


def main():
    work = tempfile.mkdtemp(prefix="bench-server-")
    if ARGS.only_attacks:
        print(render_attacks(attacks(work)))
        return
    load_before = open("/proc/loadavg").read().split()[:3]
    rows = {}

    # The floor: the echo with answers as large as the server's.
    e = echo(work)
    for n in CLIENTS:
        rows[("floor", n)] = measure(e, n, "heartbeat", floor=True)
        rows[("floor-mix", n)] = measure(e, n, MIX, floor=True)
    e.stop()

    results = {}
    for players in (1000, ARGS.large):
        db = fresh_store(work, f"orbit-{players}.db", players)
        s = server(db, work)
        for n in CLIENTS:
            load(s, n, "heartbeat", prefix="c-", seconds=0.1)  # the accounts made
            if players == 1000:
                rows[("heartbeat", n)] = measure(s, n, "heartbeat")
            rows[("ranking", players, n)] = measure(s, n, "ranking")
        page_bytes = rows[("ranking", players, 1)]["bytes"]
        if players == 1000:
            # The mix's players and the purchases' players, made, then given a level, gold and
            # diamonds (the server stopped: it holds the rows it serves).
            load(s, 200, "heartbeat", prefix="m-", seconds=0.1)
            load(s, 1000, "heartbeat", prefix="p-", seconds=0.1)
            s.stop()
            grant(db, "m-")
            grant(db, "p-")
            s = server(db, work)
            for n in CLIENTS:
                rows[("mix", n)] = measure(s, n, MIX, prefix="m-")
            # Committed purchases: 1,000 granted players buying their four goods at once.
            acked = os.path.join(work, "purchases.txt")
            r = load(s, 1000, "purchase", prefix="p-", requests=4000, seconds=30, ledger=acked)
            kind = r["kinds"]["purchase"]
            results["purchases"] = kind["answered"] - kind["refused"]
            results["purchase_rate"] = kind["rps"] * results["purchases"] / max(kind["answered"], 1)
            results["strengthen"] = measure(s, 200, "strengthen", prefix="p-")
        e = echo(work, ranking_bytes=page_bytes)
        for n in CLIENTS:
            rows[("floor-ranking", players, n)] = measure(e, n, "ranking", floor=True)
        e.stop()
        s.stop()

    loop = subprocess.run(pinned(ARGS.server_cpus.split(",")[0],
                                 [tool("orbit-sqlite-loop"), os.path.join(work, "loop.db"),
                                  str(ARGS.seconds * 2)]), capture_output=True, text=True).stdout
    results["sqlite_loop"] = float(re.search(r"rate (\d+)", loop).group(1))

    # kill -9 under purchases, each round its own granted players.
    db = fresh_store(work, "orbit-kill.db", 0)
    acked = os.path.join(work, "kill-acked.txt")
    open(acked, "w").close()
    for k in range(ARGS.kills):
        prefix = f"k{k}-"
        s = server(db, work)
        load(s, 50, "heartbeat", prefix=prefix, seconds=0.1)
        s.stop()
        grant(db, prefix)
        s = server(db, work)
        runner = subprocess.Popen(pinned(ARGS.load_cpus, [
            tool("orbit-load"), "--server", f"127.0.0.1:{s.game},{s.im}", "--clients", "50",
            "--threads", "4", "--mix", "purchase=4,strengthen=1,equip=1", "--prefix", prefix,
            "--requests", "1000000000", "--seconds", "10", "--quiet", "--timeout-ms", "2000",
            "--ledger", acked]), stdout=subprocess.DEVNULL)
        time.sleep(0.15 + random.random() * 0.2)
        s.stop(signal.SIGKILL)
        runner.wait(timeout=60)
    results["kill"] = ledger_check(db, acked)
    load_after = open("/proc/loadavg").read().split()[:3]

    section = render(rows, results, load_before, load_after)
    if ARGS.attacks:
        section += "\n" + render_attacks(attacks(work)) + "\n"
    print(section)
    if not ARGS.no_write:
        path = os.path.join(ROOT, "docs", "PERFORMANCE.md")
        text = open(path).read()
        if BEGIN in text and END in text:
            head, rest = text.split(BEGIN, 1)
            _, tail = rest.split(END, 1)
            text = head + BEGIN + "\n" + section + END + tail
        else:
            text = text.rstrip("\n") + "\n\n" + BEGIN + "\n" + section + END + "\n"
        open(path, "w").write(text)


def render(rows, results, load_before, load_after):
    def k(v):
        return f"{v / 1000:.1f} k" if v >= 1000 else f"{v:.0f}"

    def ratio(a, b):
        return f"{a / b:.2f}×" if b else "—"

    out = []
    out.append(f"Measured {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}: server on cores "
               f"{ARGS.server_cpus}, orbit-load on {ARGS.load_cpus}, medians of {ARGS.repeat} "
               f"runs of {ARGS.seconds:g} s; load average {' '.join(load_before)} before, "
               f"{' '.join(load_after)} after.\n")
    out.append("| case | 1 connection | 50 | 200 | p99 at 200 |")
    out.append("|---|---|---|---|---|")

    def line(name, key_of, floor_of=None):
        cells = []
        for n in CLIENTS:
            r = rows[key_of(n)]
            cell = f"{k(r['rps'])}/s"
            if floor_of:
                cell += f" ({ratio(r['rps'], rows[floor_of(n)]['rps'])})"
            cells.append(cell)
        r200 = rows[key_of(200)]
        p99 = f"{r200['p99']:.2f} ms"
        if floor_of:
            p99 += f" ({ratio(r200['p99'], rows[floor_of(200)]['p99'])} the floor's)"
        out.append(f"| {name} | " + " | ".join(cells) + f" | {p99} |")

    line("echo floor, heartbeats", lambda n: ("floor", n))
    line("heartbeats", lambda n: ("heartbeat", n), lambda n: ("floor", n))
    for players in (1000, ARGS.large):
        fb = rows[("ranking", players, 1)]["bytes"]
        line(f"floor answering {fb:.0f} bytes", lambda n, p=players: ("floor-ranking", p, n))
        line(f"ranking page, {players:,} players", lambda n, p=players: ("ranking", p, n),
             lambda n, p=players: ("floor-ranking", p, n))
    line("echo floor, the mix", lambda n: ("floor-mix", n))
    line(f"mix ({MIX})", lambda n: ("mix", n), lambda n: ("floor-mix", n))
    out.append("")
    lost = sum(r["lost"] for r in rows.values())
    errors = sum(r["errors"] for r in rows.values())
    out.append(f"Requests lost over all runs: {lost:.0f}; errors: {errors:.0f}.\n")
    out.append(f"- Committed purchases: {results['purchases']:.0f} by 1,000 players at once, "
               f"{k(results['purchase_rate'])}/s; committed strengthens (a write transaction "
               f"each) at 200 connections: {k(results['strengthen']['rps'])}/s; the bare SQLite "
               f"loop (orbit-sqlite-loop, one purchase a transaction, synchronous NORMAL, one "
               f"core of the server's): {k(results['sqlite_loop'])}/s.")
    kr = results["kill"]
    out.append(f"- kill -9 {ARGS.kills} times under purchases: {kr['acked']} acknowledged, "
               f"{kr['stored']} stored, {kr['lost']} lost, {kr['doubled']} doubled, "
               f"{kr['unbalanced']} balances off the ledger; integrity check: {kr['integrity']}.")
    out.append("")
    return "\n".join(out) + "\n"


# --- Attacks on the budgets, each beside orbit-load's good clients -----------------------------

def frame(msg_id, body=b""):
    return struct.pack("<HI", msg_id, len(body)) + body


def text(s):
    b = s.encode()
    return struct.pack("<H", len(b)) + b


def dial(port, source, rcvbuf=0):
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    if rcvbuf:
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, rcvbuf)
    sock.bind((source, 0))
    sock.connect(("127.0.0.1", port))
    return sock


def read_frame(sock):
    head = b""
    while len(head) < 6:
        chunk = sock.recv(6 - len(head))
        if not chunk:
            raise ConnectionError("closed")
        head += chunk
    msg_id, n = struct.unpack("<HI", head)
    body = b""
    while len(body) < n:
        chunk = sock.recv(n - len(body))
        if not chunk:
            raise ConnectionError("closed")
        body += chunk
    return msg_id, body


def guest_login(sock, name, secret):
    """A guest login and enter on a raw socket; the seconds the login's answer took."""
    t0 = time.time()
    sock.sendall(frame(1007, text(name) + text(secret) + struct.pack("<I", 1)))
    while True:
        msg_id, body = read_frame(sock)
        if msg_id == 1008:
            break
    took = time.time() - t0
    result, account = struct.unpack_from("<hQ", body)
    at = 10
    for _ in range(2):  # user, password
        (n,) = struct.unpack_from("<H", body, at)
        at += 2 + n
    (n,) = struct.unpack_from("<H", body, at)
    sign = body[at + 2:at + 2 + n].decode()
    (login_time,) = struct.unpack_from("<I", body, at + 2 + n)
    if result != 0:
        raise RuntimeError(f"login refused {result}")
    sock.sendall(frame(1013, struct.pack("<QI", account, login_time) + text(sign)))
    while read_frame(sock)[0] != 1014:
        pass
    return took


def source(n):
    return f"127.0.0.{2 + n % 250}"


class Attack:
    def __init__(self, name, start):
        self.name, self.start = name, start
        self.stop = threading.Event()
        self.socks = []

    def run(self, target):
        self.thread = threading.Thread(target=self.start, args=(self, target), daemon=True)
        self.thread.start()

    def end(self):
        self.stop.set()
        self.thread.join(timeout=30)
        for sk in self.socks:
            try:
                sk.close()
            except OSError:
                pass


def big_announce(a, t):
    for i in range(300):
        sk = dial(t.game, source(i))
        sk.sendall(struct.pack("<HI", 1001, 1 << 20))
        a.socks.append(sk)
    a.stop.wait()


def heartbeat_flood(a, t):
    socks = [dial(t.game, source(i), rcvbuf=4096) for i in range(4)]
    a.socks += socks
    burst = frame(1001, b"\0\0") * 4096
    for sk in socks:
        sk.setblocking(False)
    while not a.stop.is_set():
        for sk in socks:
            try:
                sk.send(burst)
            except (BlockingIOError, OSError):
                pass
        time.sleep(0.001)


def ranking_unread(a, t):
    socks = []
    for i in range(100):
        sk = dial(t.game, source(i), rcvbuf=4096)
        guest_login(sk, f"unread-{i}", f"attacker secret of 32 bytes and more {i}")
        sk.setblocking(False)
        socks.append(sk)
    a.socks += socks
    ask = frame(1022, struct.pack("<II", 1, 1)) * 64
    while not a.stop.is_set():
        for sk in socks:
            try:
                sk.send(ask)
            except (BlockingIOError, OSError):
                pass
        time.sleep(0.005)


def idle_and_dribble(a, t):
    for i in range(15000):
        try:
            a.socks.append(dial(t.game, source(i)))
        except OSError:
            break
    drips = [dial(t.game, source(i)) for i in range(300)]
    a.socks += drips
    payload = frame(1001, b"\0\0")
    at = 0
    while not a.stop.is_set():
        for sk in drips:
            try:
                sk.send(payload[at % len(payload):at % len(payload) + 1])
            except OSError:
                pass
        at += 1
        a.stop.wait(0.5)


def login_flood(a, t):
    for i in range(400):
        try:
            sk = dial(t.game, source(i))
            sk.sendall(frame(1007, text("flood-victim") + text("a wrong password!") +
                             struct.pack("<I", 1)))
            a.socks.append(sk)
        except OSError:
            pass
    for sk in a.socks:  # pipelined, then gone
        sk.close()
    a.socks = []
    a.stop.wait()


ATTACKS = [
    ("300 connections announcing a 1 MiB body, then silence", big_announce),
    ("4 connections flooding heartbeats, never reading", heartbeat_flood),
    ("100 players asking for ranking pages, never reading", ranking_unread),
    ("15,000 idle connections and 300 dribbling", idle_and_dribble),
    ("400 pipelined logins (Argon2id), then disconnected", login_flood),
]


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def good_load(target, seconds=3):
    return load(target, 20, "heartbeat=3,ranking=1", prefix="g-", seconds=seconds)


def real_login(target, name, secret):
    sk = dial(target.game, "127.0.0.1")
    try:
        return guest_login(sk, name, secret)
    finally:
        sk.close()


def attacks(work):
    rows = []
    for title, start in ATTACKS:
        db = fresh_store(work, f"attack-{len(rows)}.db", 1000)
        s = server(db, work, ATTACK_FLAGS)
        good_load(s, 0.2)  # the good accounts made
        # The victim of the login flood: a password a person chose (Argon2id).
        owner = dial(s.game, "127.0.0.1")
        owner.sendall(frame(1005, text("flood-victim") + text("the right password")))
        while read_frame(owner)[0] != 1006:
            pass
        owner.close()
        quiet_login = real_login(s, "flood-victim", "the right password")
        quiet = good_load(s)
        idle = rss_kib(s.proc.pid)
        # The good clients log in first, as players in the game would be, then the attack.
        holder = {}
        runner = threading.Thread(target=lambda: holder.update(r=good_load(s, 4)))
        runner.start()
        time.sleep(0.7)
        attack = Attack(title, start)
        attack.run(s)
        peak = [idle]
        sampling = threading.Event()

        def sample():
            while not sampling.is_set():
                peak[0] = max(peak[0], rss_kib(s.proc.pid))
                time.sleep(0.1)
        sampler = threading.Thread(target=sample, daemon=True)
        sampler.start()
        runner.join()
        under = holder["r"]
        try:
            flood_login = real_login(s, "flood-victim", "the right password")
        except (OSError, RuntimeError):
            flood_login = None  # refused: no new connection while the attack holds them
        sampling.set()
        sampler.join()
        attack.end()
        s.stop()
        failed = under["total"]["lost"] + under["total"]["errors"] + sum(
            k["refused"] for k in under["kinds"].values())
        rows.append({"attack": title, "quiet_p99": quiet["total"]["p99_us"] / 1000,
                     "p99": under["total"]["p99_us"] / 1000, "failed": failed,
                     "idle_mib": idle / 1024, "peak_mib": peak[0] / 1024,
                     "quiet_login": quiet_login, "flood_login": flood_login})
    return rows


def render_attacks(rows):
    out = ["| attack (beside 20 good clients, heartbeats and ranking pages) | good p99 quiet → "
           "under attack | good requests failed | server resident memory idle → peak | "
           "a real login quiet → under attack |", "|---|---|---|---|---|"]
    for r in rows:
        out.append(f"| {r['attack']} | {r['quiet_p99']:.2f} → {r['p99']:.2f} ms "
                   f"({r['p99'] / max(r['quiet_p99'], 1e-9):.2f}×) | {r['failed']:.0f} | "
                   f"{r['idle_mib']:.0f} → {r['peak_mib']:.0f} MiB | "
                   f"{r['quiet_login'] * 1000:.0f} → " +
                   (f"{r['flood_login'] * 1000:.0f} ms |" if r["flood_login"] is not None
                    else "refused (connections at their limit) |"))
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    main()
