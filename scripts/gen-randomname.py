#!/usr/bin/env python3
"""Writes data/tables/cfg_randomname.csv: 28620 whole nicknames, reproducibly.

The names mix Chinese characters, kana, Latin letters and decorative symbols in a few
patterns. The generator is seeded, so a rerun writes the same file; change SEED or the pools
to get another set. Names never contain a comma or a quote and never equal a blocked word
(data/tables/cfg_blockingWords.csv). The build reads only the CSV: run this by hand, then
check both files in.

    python3 scripts/gen-randomname.py
"""
import csv
import os
import random

SEED = 20160611
COUNT = 28620

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "data", "tables", "cfg_randomname.csv")
BLOCKED = os.path.join(ROOT, "data", "tables", "cfg_blockingWords.csv")

HAN1 = list("星月风云夜光影梦雪海花火雷霜晨暮空岚墨羽烟雨川山林竹樱枫歌舞剑心辰汐瑶璃凌逸晴"
            "澜曦萤霞岩溪苍玄白青紫橙银金铃鹿鲸狐熊猫兔鸦鹤龙虎鹰")
HAN2 = ["星辰", "月影", "流光", "追风", "浮云", "夜行", "孤狼", "白鹿", "青鸟", "银河", "极光",
        "深海", "落雪", "北辰", "南风", "星尘", "微光", "清风", "长歌", "半夏", "初见", "未央",
        "天际", "星河", "彗星", "流星", "晨星", "暮光", "寒霜", "烈焰", "疾风", "惊雷", "静海",
        "远山", "秋叶", "春樱", "夏蝉", "冬雪", "紫电", "青锋", "赤焰", "苍穹", "碧波", "幻影",
        "飞鸿", "归鸟", "旅人", "行者", "守望", "拾光", "听雨", "望月", "揽星", "逐日", "踏浪",
        "乘风", "破晓", "星火", "萤火", "星海", "云端", "雾岛", "月光", "日落", "星轨", "光年",
        "轨道", "星环", "天狼", "织女", "牛郎", "北斗", "启明", "长庚", "太白", "荧惑", "辰星",
        "岁星", "镇星", "天枢"]
KANA = ["ほし", "つき", "そら", "ゆめ", "ひかり", "さくら", "はな", "かぜ", "ユキ", "ミライ",
        "ソラ", "ルナ", "ネコ", "うみ", "あめ", "もも", "りん", "ハル", "ナツ", "アキ", "フユ",
        "ミク", "レン", "カイ", "ヒナ", "こころ", "みどり", "あお", "しろ", "くろ", "キラ", "ホタル"]
LATIN = ["Nova", "Luna", "Star", "Zero", "Kai", "Rex", "Ace", "Neo", "Sky", "Ray", "Jet", "Max",
         "Leo", "Zed", "Orion", "Vega", "Lynx", "Echo", "Pixel", "Comet", "Blaze", "Frost",
         "Storm", "Nyx", "Astra", "Io", "Titan", "Rigel", "Sirius", "Lyra", "Draco", "Atlas",
         "Halo", "Quasar", "Pulsar", "Nebula", "Cosmo", "Solar", "Lunar", "Astro", "Meteor",
         "Aurora", "Zenith", "Apex", "Vortex", "Flux", "Spark", "Ember", "Ash", "Onyx", "Jade",
         "Ruby", "Opal", "Amber", "Coral", "Raven", "Falcon", "Hawk", "Wolf", "Fox", "Bear",
         "Tiger", "Panda", "Koi", "Moth", "Wren"]
DECO = ["☆", "★", "♪", "♡", "丶", "灬", "ゞ", "〆", "✦", "✧", "◆", "◇", "°", "·", "ツ", "彡"]
WRAP = [("『", "』"), ("「", "」"), ("【", "】"), ("〖", "〗"), ("《", "》"), ("︶", "︶")]


def patterns(rng):
    """One nickname from a randomly chosen pattern."""
    c = rng.choice
    options = [
        lambda: c(HAN2) + c(DECO),
        lambda: (lambda d: d + c(LATIN) + d)(c(DECO)),
        lambda: c(HAN1) + "の" + c(HAN1),
        lambda: c(LATIN) + c(HAN2),
        lambda: c(KANA) + c(DECO),
        lambda: (lambda w: w[0] + c(HAN2) + w[1])(c(WRAP)),
        lambda: c(HAN2) + c(LATIN),
        lambda: c(LATIN) + str(rng.randint(1, 99)),
        lambda: c(KANA) + c(HAN1),
        lambda: c(HAN2) + c(HAN1),
        lambda: c(DECO) + c(HAN2),
        lambda: c(HAN1) + c(KANA),
        lambda: c(HAN2) + "の" + c(KANA),
        lambda: c(LATIN) + c(DECO) + c(HAN1),
    ]
    return c(options)()


def main():
    with open(BLOCKED, encoding="utf-8", newline="") as f:
        blocked = {row["word"] for row in csv.DictReader(f)}
    rng = random.Random(SEED)
    names, seen = [], set()
    while len(names) < COUNT:
        name = patterns(rng)
        if name in seen or name in blocked:
            continue
        seen.add(name)
        names.append(name)
    with open(OUT, "w", encoding="utf-8", newline="") as f:
        out = csv.writer(f, lineterminator="\n")
        out.writerow(["id", "name1"])
        for i, name in enumerate(names, start=1):
            out.writerow([i, name])


if __name__ == "__main__":
    main()
