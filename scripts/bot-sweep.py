#!/usr/bin/env python3
"""Plays maze levels with the headless bot over several seeds, in parallel, and prints one row
per level: wins of the seeds, the weapon used, killing sprees per run, kills, gold earned and
the median game time to a win.

    scripts/bot-sweep.py [--levels 1-49] [--seeds 5] [--jobs 8] [--weapon auto|0-5]
                         [--binary build/release/tombsweep] [--frames 36000] [--json FILE]

The weapon "auto" is the one a player can own by then: FIRST_LEVEL below gives the first level
at which each weapon is used. The table checks it against the gold: a player who buys the
weapons of UPGRADES in turn, each as soon as the gold earned so far (the mean of the runs of each
earlier level of the sweep; boss fights counted as nothing) pays for it, can afford the weapon
the "affordable" column names; a row whose weapon is not yet affordable is marked with "!".
Levels that are multiples of 10 (boss fights) are left out unless named in --levels.
"""
import argparse
import concurrent.futures as cf
import json
import os
import statistics
import subprocess
import sys
import tempfile

WEAPON_NAMES = ["Pistol", "SMG", "Shotgun", "Rifle", "Assault", "Minigun"]
PRICES = [0, 100, 500, 1000, 2000, 5000]
# The weapons a player buys in turn (the shotgun and the rifle do less than the submachine gun
# in the bot's hands, so they are skipped).
UPGRADES = [1, 4, 5]
# First level at which --weapon auto uses each weapon.
FIRST_LEVEL = {0: 1, 1: 5, 4: 18, 5: 37}


def parse_levels(text):
    levels = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            levels += [l for l in range(int(a), int(b) + 1) if l % 10]
        else:
            levels.append(int(part))
    return levels


def weapon_for(level, weapon):
    if weapon != "auto":
        return int(weapon)
    return max((w for w, first in FIRST_LEVEL.items() if level >= first),
               key=lambda w: FIRST_LEVEL[w])


def affordable(gold):
    """The last weapon of UPGRADES that `gold` pays for when each is bought in turn."""
    owned, spent = 0, 0
    for w in UPGRADES:
        if spent + PRICES[w] > gold:
            break
        spent += PRICES[w]
        owned = w
    return owned


def run(binary, level, seed, weapon, frames):
    with tempfile.TemporaryDirectory(prefix="sweep") as d:
        owned = ",".join(str(i) for i in sorted({0, weapon}))
        subprocess.run([binary, "prefs", "set", "AvailableWeapons", owned, "--string",
                        "--data-dir", d], check=True, capture_output=True)
        subprocess.run([binary, "prefs", "set", "SelectedWeapon", str(weapon), "--int",
                        "--data-dir", d], check=True, capture_output=True)
        out = subprocess.run([binary, "--headless", "--level", str(level), "--autoplay",
                              "--frames", str(frames), "--seed", str(seed), "--data-dir", d,
                              "--report", "-"], capture_output=True, text=True)
        text = out.stdout
        start = text.find("{")
        if out.returncode != 0 or start < 0:
            return {"level": level, "seed": seed, "error": out.stderr[-500:]}
        r = json.loads(text[start:])
        return {"level": level, "seed": seed, "weapon": weapon, "won": bool(r["won"]),
                "lost": bool(r["lost"]), "kills": r["kills"], "sprees": r["killingSprees"],
                "gold": r["gold"], "tombs": r["tombsDestroyed"],
                "spawned": r["enemiesSpawned"], "finishedAt": r.get("wonAt")}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--levels", default="1-49")
    p.add_argument("--seeds", type=int, default=5)
    p.add_argument("--jobs", type=int, default=8)
    p.add_argument("--weapon", default="auto")
    p.add_argument("--binary", default="build/release/tombsweep")
    p.add_argument("--frames", type=int, default=36000)
    p.add_argument("--json")
    a = p.parse_args()
    binary = os.path.abspath(a.binary)
    levels = parse_levels(a.levels)
    jobs = [(l, s) for l in levels for s in range(1, a.seeds + 1)]
    results = []
    with cf.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        futures = [pool.submit(run, binary, l, s, weapon_for(l, a.weapon), a.frames)
                   for l, s in jobs]
        for f in cf.as_completed(futures):
            results.append(f.result())
    errors = [r for r in results if "error" in r]
    for e in errors:
        print(f"level {e['level']} seed {e['seed']} failed: {e['error']}", file=sys.stderr)
    print("| level | wins | weapon | affordable | sprees per run | kills per run | gold per run "
          "| gold before | time to win (s) |")
    print("|---:|---:|---|---|---:|---:|---:|---:|---:|")
    total_won = total = 0
    gold_before = 0.0
    for level in levels:
        rs = [r for r in results if r["level"] == level and "error" not in r]
        if not rs:
            continue
        won = [r for r in rs if r["won"]]
        total_won += len(won)
        total += len(rs)
        times = [r["finishedAt"] for r in won if r["finishedAt"] is not None]
        t = f"{statistics.median(times):.0f}" if times else "–"
        w = rs[0]["weapon"]
        can = affordable(gold_before)
        mark = " !" if PRICES[w] > PRICES[can] else ""
        gold = statistics.mean(r["gold"] for r in rs)
        print(f"| {level} | {len(won)}/{len(rs)} | {WEAPON_NAMES[w]}{mark} | {WEAPON_NAMES[can]} | "
              f"{statistics.mean(r['sprees'] for r in rs):.1f} | "
              f"{statistics.mean(r['kills'] for r in rs):.0f} | {gold:.0f} | "
              f"{gold_before:.0f} | {t} |")
        gold_before += gold
    print(f"\nwon {total_won} of {total}")
    if a.json:
        with open(a.json, "w") as f:
            json.dump(sorted(results, key=lambda r: (r["level"], r["seed"])), f, indent=1)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
