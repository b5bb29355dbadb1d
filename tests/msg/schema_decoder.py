#!/usr/bin/env python3
"""A reader of the protocol written from `orbit-msg schema` alone, checked against the codec.

It knows nothing of the C++ field lists: the schema says what every message and record holds,
and this decoder (and its encoder, for the random records) follows it. For every golden sample
(tests/protocol/golden-samples.tsv) and a random record of every message and record, it must
read the same values the codec reads (orbit-msg decode), fail on every cut of a golden sample as
the codec does, and the codec must write back the bytes it was given (orbit-msg encode).

usage: schema_decoder.py ORBIT_MSG GOLDEN_FILE [SEED]
"""

import json
import random
import struct
import subprocess
import sys

SCALARS = {"u8": "<B", "s16": "<h", "u16": "<H", "s32": "<i", "u32": "<I", "u64": "<Q",
           "float": "<f"}


class Short(Exception):
    """The bytes end before the fields do."""


class Schema:
    def __init__(self, text):
        schema = json.loads(text)
        if schema["schema"] != "orbit-protocol" or schema["version"] != 1:
            raise SystemExit("not an orbit protocol schema (version 1)")
        if schema["byteOrder"] != "little":
            raise SystemExit("this reader knows little-endian schemas only")
        self.records = {r["name"]: r["fields"] for r in schema["records"]}
        self.messages = schema["messages"]
        self.framing = schema["framing"]
        for kind in ("text", "array"):
            if schema["types"][kind].get("length", schema["types"][kind].get("count")) != "u16":
                raise SystemExit(kind + " must be counted by a u16")

    # Values: integers as ints, u64 as decimal strings, floats as their 32 bits, texts as str
    # (UTF-8) or {"hex": ...}, records as lists of (name, value) pairs, arrays as lists.

    def decode(self, t, buf, pos):
        kind = t["type"]
        if kind in SCALARS:
            size = struct.calcsize(SCALARS[kind])
            if pos + size > len(buf):
                raise Short()
            if kind == "float":
                return struct.unpack_from("<I", buf, pos)[0], pos + size
            value = struct.unpack_from(SCALARS[kind], buf, pos)[0]
            return (str(value) if kind == "u64" else value), pos + size
        if kind == "text":
            n, pos = self.decode({"type": "u16"}, buf, pos)
            if pos + n > len(buf):
                raise Short()
            raw = bytes(buf[pos:pos + n])
            try:
                return raw.decode("utf-8"), pos + n
            except UnicodeDecodeError:
                return {"hex": raw.hex()}, pos + n
        if kind == "array":
            n, pos = self.decode({"type": "u16"}, buf, pos)
            items = []
            for _ in range(n):
                item, pos = self.decode(t["element"], buf, pos)
                items.append(item)
            return items, pos
        if kind == "record":
            return self.decode_record(t["record"], buf, pos)
        raise SystemExit("unknown wire type " + kind)

    def decode_record(self, name, buf, pos):
        fields = []
        for field in self.records[name]:
            value, pos = self.decode(field, buf, pos)
            fields.append((field["name"], value))
        return fields, pos

    def encode(self, t, value, out):
        kind = t["type"]
        if kind == "float":
            out += struct.pack("<I", value)
        elif kind in SCALARS:
            out += struct.pack(SCALARS[kind], int(value))
        elif kind == "text":
            raw = bytes.fromhex(value["hex"]) if isinstance(value, dict) else value.encode()
            out += struct.pack("<H", len(raw)) + raw
        elif kind == "array":
            out += struct.pack("<H", len(value))
            for item in value:
                self.encode(t["element"], item, out)
        else:
            for field, (name, item) in zip(self.records[t["record"]], value):
                assert field["name"] == name
                self.encode(field, item, out)

    def random(self, t, rng, depth=0):
        kind = t["type"]
        if kind == "float":
            return rng.getrandbits(32)
        if kind in SCALARS:
            size = struct.calcsize(SCALARS[kind]) * 8
            value = rng.getrandbits(size)
            if kind[0] == "s" and value >= 1 << (size - 1):
                value -= 1 << size
            return str(value) if kind == "u64" else value
        if kind == "text":
            if rng.random() < 0.2:  # bytes that are seldom UTF-8
                return text_value(bytes(rng.getrandbits(8) for _ in range(rng.randint(1, 6))))
            alphabet = "az09 _-é星の😀"
            return "".join(rng.choice(alphabet) for _ in range(rng.randint(0, 10)))
        if kind == "array":
            return [self.random(t["element"], rng, depth + 1) for _ in range(rng.randint(0, 3))]
        return [(f["name"], self.random(f, rng, depth + 1)) for f in self.records[t["record"]]]

    def normalise(self, t, value):
        """The codec's JSON value (orbit-msg decode) in this reader's form."""
        kind = t["type"]
        if kind == "float":
            if isinstance(value, str):
                named = {"nan": 0x7FC00000, "inf": 0x7F800000, "-inf": 0xFF800000}
                return named[value] if value in named else int(value[len("nan:"):], 16)
            return struct.unpack("<I", struct.pack("<f", value))[0]
        if kind == "text":
            return dict(value) if isinstance(value, list) else value
        if kind == "array":
            return [self.normalise(t["element"], item) for item in value]
        if kind == "record":
            fields = self.records[t["record"]]
            names = [name for name, _ in value]
            if names != [f["name"] for f in fields]:
                raise AssertionError("fields %s, schema says %s" % (names, fields))
            return [(f["name"], self.normalise(f, item)) for f, (_, item) in zip(fields, value)]
        return value


def text_value(raw):
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        return {"hex": raw.hex()}


class Codec:
    """orbit-msg, the codec's own reader and writer."""

    def __init__(self, tool):
        self.tool = tool

    def run(self, *args):
        done = subprocess.run([self.tool, *args], capture_output=True, text=True)
        if done.returncode != 0:
            raise AssertionError("orbit-msg %s: %s" % (" ".join(args), done.stderr.strip()))
        return done.stdout

    def decode(self, what, body):
        return json.loads(self.run("decode", what, body.hex()), object_pairs_hook=list)

    def encode(self, what, decoded_text):
        return bytes.fromhex(self.run("encode", what, decoded_text).strip())


def main():
    tool, golden_file = sys.argv[1], sys.argv[2]
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 32
    codec = Codec(tool)
    schema = Schema(codec.run("schema"))
    failures = []

    def check(label, what, record, body, expect_whole=True):
        t = {"type": "record", "record": record}
        try:
            mine, end = schema.decode(t, body, 0)
            if expect_whole and end != len(body):
                raise AssertionError("read %d of %d bytes" % (end, len(body)))
            theirs = schema.normalise(t, codec.decode(what, body))
            if mine != theirs:
                raise AssertionError("schema reader %s\n  codec %s" % (mine, theirs))
            return mine
        except AssertionError as e:
            failures.append("%s: %s" % (label, e))
            return None

    # Every golden sample, and every cut of it fails for this reader as for the codec.
    goldens = 0
    with open(golden_file, encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            definition, name, hex_body = line.rstrip("\n").split("\t")
            body = bytes.fromhex(hex_body)
            goldens += 1
            check("golden " + name, definition, definition, body)
            for cut in range(len(body)):
                try:
                    schema.decode_record(definition, body[:cut], 0)
                    failures.append("golden %s: cut at %d decodes" % (name, cut))
                except Short:
                    pass

    # A random record of every message (by id) and of every record (by name).
    rng = random.Random(seed)
    targets = [(str(m["id"]), m["definition"]) for m in schema.messages]
    targets += [(name, name) for name in schema.records]
    for what, record in targets:
        t = {"type": "record", "record": record}
        value = schema.random(t, rng)
        body = bytearray()
        schema.encode(t, value, body)
        body = bytes(body)
        decoded = check("random %s (%s)" % (what, record), what, record, body)
        if decoded is not None and decoded != value:
            failures.append("random %s: read %s, wrote %s" % (what, decoded, value))
        try:
            text = codec.run("decode", what, body.hex())
            if codec.encode(what, text) != body:
                failures.append("random %s: the codec writes other bytes back" % what)
        except AssertionError as e:
            failures.append("random %s: %s" % (what, e))

    for failure in failures:
        print("FAIL " + failure)
    print("%d golden samples, %d random records (seed %d), %d messages and %d records in the "
          "schema: %d failures" % (goldens, len(targets), seed, len(schema.messages),
                                    len(schema.records), len(failures)))
    if goldens == 0 or not schema.messages:
        print("FAIL nothing was checked")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
