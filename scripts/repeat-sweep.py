#!/usr/bin/env python3
"""Checks that seeded headless bot runs repeat exactly whatever the memory layout of the process.

For every level and seed it plays the level once plainly and once under each perturbation below,
each in its own process, and compares the whole JSON reports (less the resident-memory figure and
the perturbation's own store key). Each perturbation lays the heap out differently, so a result
that depends on an address, on an order taken from addresses or on uninitialised memory shows as
a differing report.

    scripts/repeat-sweep.py [--levels 1-49] [--seeds 3] [--frames 7200] [--jobs 12]
                            [--perturb key,bigkey,env,fill,notcache] [--binary build/release/tombsweep]

Prints one line per differing pair and a summary; exits 1 when any pair differed.
"""
import argparse
import concurrent.futures as cf
import json
import os
import subprocess
import sys
import tempfile

# name -> (extra store key and value or None, longer data-dir name, extra environment)
PERTURBATIONS = {
    "key": (("Unrelated", "y"), False, {}),
    "bigkey": (("Unrelated", "x" * 5000), True, {}),
    "env": (None, False, {"TOMBSWEEP_SWEEP_PAD": "p" * 3000}),
    # glibc fills each new allocation with the complement of this byte and each freed block with
    # the byte itself: an uninitialised read sees other values than in the plain run.
    "fill": (None, False, {"MALLOC_PERTURB_": "165"}),
    # No per-thread cache: freed blocks come back in another order.
    "notcache": (None, False, {"GLIBC_TUNABLES": "glibc.malloc.tcache_count=0"}),
}


def parse_levels(text):
    levels = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            levels += list(range(int(a), int(b) + 1))
        else:
            levels.append(int(part))
    return levels


def run(binary, level, seed, frames, perturbation):
    key, long_dir, env_extra = PERTURBATIONS[perturbation] if perturbation else (None, False, {})
    with tempfile.TemporaryDirectory(prefix="repeat") as top:
        d = os.path.join(top, "d" * 120 if long_dir else "a")
        os.makedirs(d)
        if key:
            subprocess.run([binary, "prefs", "set", key[0], key[1], "--string", "--data-dir", d],
                           check=True, capture_output=True)
        env = dict(os.environ, **env_extra)
        out = subprocess.run([binary, "--headless", "--autoplay", "--level", str(level), "--seed",
                              str(seed), "--frames", str(frames), "--data-dir", d, "--report", "-"],
                             capture_output=True, text=True, env=env)
        start = out.stdout.find("{")
        if out.returncode != 0 or start < 0:
            return {"error": out.stderr[-500:]}
        r = json.loads(out.stdout[start:])
        r.pop("peakRssMB", None)
        if key:
            r["prefs"].pop(key[0], None)
        return r


def differences(a, b, path=""):
    if isinstance(a, dict) and isinstance(b, dict):
        out = []
        for k in sorted(set(a) | set(b)):
            out += differences(a.get(k), b.get(k), f"{path}.{k}" if path else k)
        return out
    return [] if a == b else [f"{path}: {json.dumps(a)[:80]} vs {json.dumps(b)[:80]}"]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--levels", default="1-49")
    p.add_argument("--seeds", default="1-3")
    p.add_argument("--frames", type=int, default=7200)
    p.add_argument("--jobs", type=int, default=12)
    p.add_argument("--perturb", default=",".join(PERTURBATIONS))
    p.add_argument("--binary", default="build/release/tombsweep")
    a = p.parse_args()
    binary = os.path.abspath(a.binary)
    perturbations = [x for x in a.perturb.split(",") if x]
    for x in perturbations:
        if x not in PERTURBATIONS:
            sys.exit(f"unknown perturbation {x!r}; known: {', '.join(PERTURBATIONS)}")
    cases = [(l, s) for l in parse_levels(a.levels) for s in parse_levels(a.seeds)]
    with cf.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        futures = {(l, s, x): pool.submit(run, binary, l, s, a.frames, x)
                   for l, s in cases for x in [None] + perturbations}
        results = {k: f.result() for k, f in futures.items()}
    pairs = differing = errors = 0
    for l, s in cases:
        base = results[(l, s, None)]
        if "error" in base:
            errors += 1
            print(f"level {l} seed {s}: plain run failed: {base['error']}")
            continue
        for x in perturbations:
            r = results[(l, s, x)]
            if "error" in r:
                errors += 1
                print(f"level {l} seed {s} {x}: run failed: {r['error']}")
                continue
            pairs += 1
            diff = differences(base, r)
            if diff:
                differing += 1
                print(f"level {l} seed {s} {x}: " + "; ".join(diff[:4]))
    print(f"{pairs} pairs compared ({len(cases)} level-seed cases x {len(perturbations)} "
          f"perturbations, {a.frames} frames each): {differing} differed, {errors} runs failed")
    sys.exit(1 if differing or errors else 0)


if __name__ == "__main__":
    main()
