#!/usr/bin/env python3
"""Sums up a `--frame-log` file: where the long frames of a windowed run went.

    scripts/frame-log.py run.tsv [--top 15] [--skip-ms 1000]

Frames in the first second (`--skip-ms`) are left out, as the report's `frameTimes` leaves them.
Prints percentiles of the frame time, of the main thread's CPU time and of the whole process's
CPU time per frame (the GL driver's rasterizer threads included), then sorts the frames longer
than 1.5 x the median frame into three kinds:

  own work  the main thread's CPU time in some phase was well above that phase's median: a stall
            of the game's own (a compile, an upload, a burst of work; with --autoplay the bot's
            decisions show in the input phase);
  drawing   the process's CPU time was well above its median: more to rasterize (a crowd);
  waiting   neither: the frame waited on a machine that was busy with other work.

and lists the longest frames with each phase's wall and CPU milliseconds.
"""
import argparse
import csv
import math
import statistics
import sys

PHASES = ["input", "physics", "update", "late", "render", "endOfFrame", "present"]


def percentile(values, p):
    values = sorted(values)
    if not values:
        return 0.0
    rank = max(1, math.ceil(p / 100 * len(values)))
    return values[min(rank, len(values)) - 1]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("log")
    ap.add_argument("--top", type=int, default=15)
    ap.add_argument("--skip-ms", type=float, default=1000)
    args = ap.parse_args()

    try:
        with open(args.log, newline="") as f:
            rows = [{k: float(v) for k, v in r.items()} for r in csv.DictReader(f, delimiter="\t")]
    except (OSError, ValueError, KeyError) as e:
        sys.exit(f"frame-log.py: cannot read {args.log}: {e}")
    elapsed, frames = 0.0, []
    for r in rows:
        elapsed += r["dtMs"]
        if elapsed > args.skip_ms:
            frames.append(r)
    if not frames:
        sys.exit("frame-log.py: no frames after the first second")

    print(f"{len(frames)} frames after the first {args.skip_ms:.0f} ms")
    for key, label in [("dtMs", "frame"), ("cpuMs", "main-thread CPU"), ("processCpuMs", "process CPU"),
                       ("waitMs", "pacer wait"), ("prewarmMs", "prewarm")]:
        if key not in frames[0]:
            continue
        v = [r[key] for r in frames]
        print(f"  {label:16s} p50 {percentile(v, 50):7.2f}  p95 {percentile(v, 95):7.2f}  "
              f"p99 {percentile(v, 99):7.2f}  max {max(v):7.2f} ms")
    p50 = percentile([r["dtMs"] for r in frames], 50)
    print(f"  p99 / p50 = {percentile([r['dtMs'] for r in frames], 99) / p50:.2f}")

    median = {p: statistics.median(r[p + "Cpu"] for r in frames) for p in PHASES}
    process = statistics.median(r["processCpuMs"] for r in frames)
    kinds = {"own work": [], "drawing": [], "waiting": []}
    ownPhases = {}
    for r in frames:
        if r["dtMs"] <= 1.5 * p50:
            continue
        own = [p for p in PHASES if r[p + "Cpu"] > median[p] + max(2.0, median[p])]
        for p in own:
            ownPhases[p] = ownPhases.get(p, 0) + 1
        if r.get("prewarmMs", 0) > 2.0:
            ownPhases["prewarm"] = ownPhases.get("prewarm", 0) + 1
        if own or r.get("prewarmMs", 0) > 2.0:
            kinds["own work"].append(r)
        elif r["processCpuMs"] > 1.3 * process:
            kinds["drawing"].append(r)
        else:
            kinds["waiting"].append(r)
    print(f"frames over 1.5 x p50 ({1.5 * p50:.1f} ms): " +
          ", ".join(f"{k} {len(v)}" for k, v in kinds.items()))
    if ownPhases:
        print("  own work by phase: " + ", ".join(f"{p} {n}" for p, n in sorted(ownPhases.items())))

    print(f"longest {args.top} (phase wall/CPU ms):")
    for r in sorted(frames, key=lambda r: -r["dtMs"])[:args.top]:
        phases = " ".join(f"{p} {r[p + 'Wall']:.1f}/{r[p + 'Cpu']:.1f}" for p in PHASES)
        print(f"  frame {int(r['frame']):6d} {r['dtMs']:6.1f} ms  cpu {r['cpuMs']:5.1f}  "
              f"process {r['processCpuMs']:6.1f}  draws {int(r['drawCalls'])}  | {phases}")


if __name__ == "__main__":
    main()
