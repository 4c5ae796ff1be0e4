#!/usr/bin/env python3
"""Plays the whole campaign with the campaign bot (started in the main menu on a fresh store in
memory) for several seeds in parallel, and prints per world: the levels played, the deaths, the
game time spent there and the gold at its end; then per seed the levels reached per hour of game
time, the purchases in order and whether level 50's closing text was reached.

    scripts/campaign-sweep.py [--seeds 1-4] [--jobs 4] [--frames 1500000]
                              [--binary build/release/tombsweep] [--json FILE]

Times are the campaign's clock (seconds since start-up, slow motion counted as it passes);
world 1 holds the tutorial and levels 1-9, world 2 the boss fight at 10 and levels 11-19, ...
"""
import argparse
import concurrent.futures as cf
import json
import os
import statistics
import subprocess
import sys


def parse_seeds(text):
    if "-" in text:
        a, b = text.split("-")
        return list(range(int(a), int(b) + 1))
    return [int(s) for s in text.split(",")]


def run(binary, seed, frames):
    out = subprocess.run([binary, "--headless", "--autoplay", "--no-save", "--seed", str(seed),
                          "--frames", str(frames), "--report", "-"],
                         capture_output=True, text=True)
    start = out.stdout.find("{")
    if out.returncode != 0 or start < 0:
        return {"seed": seed, "error": out.stderr[-500:]}
    r = json.loads(out.stdout[start:])
    return {"seed": seed, "campaign": r["campaign"]}


def world_of(level):
    return 1 if level == "tutorial" else level // 10 + 1


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--seeds", default="1-4")
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--frames", type=int, default=1500000)
    p.add_argument("--binary", default="build/release/tombsweep")
    p.add_argument("--json")
    a = p.parse_args()
    binary = os.path.abspath(a.binary)
    with cf.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        results = list(pool.map(lambda s: run(binary, s, a.frames), parse_seeds(a.seeds)))
    errors = [r for r in results if "error" in r]
    for e in errors:
        print(f"seed {e['seed']} failed: {e['error']}", file=sys.stderr)
    runs = [r for r in results if "error" not in r]
    if not runs:
        return 1
    n = len(runs)
    print(f"| world | levels played per run | deaths per run (seeds with any) | game time in the world (min, median) "
          f"| gold at its end (median) | reached by (min, median) |")
    print("|---:|---:|---|---:|---:|---:|")
    for world in range(1, 6):
        played, deaths, spent, gold, reached = [], [], [], [], []
        for r in runs:
            levels = r["campaign"]["levels"]
            mine = [(i, l) for i, l in enumerate(levels) if world_of(l["level"]) == world]
            if not mine:
                continue
            played.append(len(mine))
            deaths.append(sum(1 for _, l in mine if l["lost"]))
            first, last = mine[0][0], mine[-1][0]
            before = levels[first - 1]["endedAt"] if first > 0 else 0
            spent.append((levels[last]["endedAt"] - before) / 60)
            reached.append(before / 60)
            gold.append(levels[last]["gold"])
        if not played:
            continue
        with_deaths = sum(1 for d in deaths if d)
        print(f"| {world} | {statistics.mean(played):.1f} ({len(played)} of {n} runs) | "
              f"{statistics.mean(deaths):.1f} ({with_deaths}) | {statistics.median(spent):.0f} | "
              f"{statistics.median(gold):.0f} | {statistics.median(reached):.0f} |")
    print()
    for r in runs:
        c = r["campaign"]
        levels = c["levels"]
        hours = levels[-1]["endedAt"] / 3600 if levels else 0
        print(f"seed {r['seed']}: highest level {c['highestLevel']}, {c['levelsWon']} won, "
              f"{c['levelsLost']} lost, {hours:.2f} h, "
              f"{c['highestLevel'] / hours if hours else 0:.1f} levels per hour, "
              f"gold earned {c['goldEarned']}, spent {c['goldSpent']}, "
              f"{'closing text reached' if c['finished'] else 'not finished'}; "
              f"bought {', '.join(c['purchases'])}")
    if a.json:
        with open(a.json, "w") as f:
            json.dump(results, f, indent=1)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
