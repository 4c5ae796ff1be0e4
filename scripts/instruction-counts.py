#!/usr/bin/env python3
"""Instructions per iteration of the benchmarks, under callgrind, for one or two bench binaries.

Wall-clock figures on a loaded machine cannot show a 5 % change; instruction counts can. Each
benchmark runs alone under `valgrind --tool=callgrind` with `--benchmark_min_time=1000000`, so
Google Benchmark times 1, 10, 100, ... iterations in turn. Dumping after
`benchmark::State::StartKeepRunning()` and before `benchmark::State::FinishKeepRunning()` leaves
each timed loop alone in a part file (cg.out.2 holds the loop of 1 iteration, cg.out.4 the loop of
10, and so on; the odd parts are set-up and bookkeeping). The run is killed as soon as the wanted
trial's part is complete, and the figure is that part's instructions divided by its iterations.
A benchmark with a fixed iteration count (`/iterations:N/repeats:R` in its name) runs to its end
and its R timed loops are summed over N x R iterations.

    scripts/instruction-counts.py --before OLD/tombsweep-bench --now NEW/tombsweep-bench

prints the markdown table `| benchmark | iterations | before | now | ratio |` on standard output
(ratios above --threshold in bold and listed after the table) and its progress on standard error.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

# Iterations of the trial measured per benchmark: enough for a stable figure, few enough that the
# slow ones finish in minutes under callgrind. Keep in step with the README's instruction-count
# table. Benchmarks with a fixed iteration count are not listed: theirs is in their name.
ITERATIONS = {
    "BM_BossLevelCreate": 10,
    "BM_BossFrame": 100,
    "BM_BulletFromPool": 1000,
    "BM_BulletFreshCopy": 1000,
    "BM_LevelFrameFiring/0": 1000,
    "BM_LevelFrameFiring/1": 100,
    "BM_InstantiateTemplate": 1000,
    "BM_Timers1000": 1000,
    "BM_ZombieRaise": 10,
    "BM_LevelFrameNoZombies": 1000,
    "BM_LevelFrame59Zombies": 100,
    "BM_HudFrame/hud:1": 1000,
    "BM_HudFrame/hud:0": 1000,
    "BM_EmptyLevelFrame": 1000,
    "BM_MazeLevelCreate/1": 10,
    "BM_MazeLevelCreate/5": 10,
    "BM_MazeLevelCreate/9": 10,
    "BM_MazeBuild/9": 10,
    "BM_PathQuery/Level9": 1000,
    "BM_GenerateMaze/PureRecursive": 1000,
    "BM_GenerateMaze/RecursiveTree": 1000,
    "BM_GenerateMaze/RandomTree": 1000,
    "BM_GenerateMaze/OldestTree": 1000,
    "BM_GenerateMaze/RecursiveDivision": 1000,
    "BM_NavMeshBuild": 10,
    "BM_NavMeshBuildTriangles": 10,
    "BM_PathQuery": 1000,
    "BM_CrowdUpdate60": 100,
    "BM_PhysicsStep/60": 100,
    "BM_PhysicsStep/250": 100,
    "BM_PhysicsStepCrowded": 100,
    "BM_Raycast": 1000,
    "BM_RenderSubmit/1000": 100,
    "BM_UiBuildFrame": 10,
    "BM_UiRaycast": 1000,
}

# Benchmarks that open a window need a display and a GPU driver; their names say "Windowed".
DEFAULT_EXCLUDE = r"Windowed"

# Name segments Google Benchmark appends for a benchmark's run options; they are not part of what
# the benchmark measures, so the table leaves them out and matches the two binaries without them.
OPTION_SEGMENT = re.compile(
    r"^(iterations|repeats|min_time|min_warmup_time|threads):[^/]*$|^(real_time|process_time|manual_time)$"
)

SIDES = ("before", "now")


class Benchmark:
    """One benchmark as one binary lists it."""

    def __init__(self, listed):
        self.listed = listed  # the full name, options included: what the filter must match
        segments = listed.split("/")
        kept = [segments[0]] + [s for s in segments[1:] if not OPTION_SEGMENT.match(s)]
        self.name = "/".join(kept)
        options = dict(s.split(":", 1) for s in segments[1:] if ":" in s and OPTION_SEGMENT.match(s))
        self.fixed_iterations = int(options["iterations"]) if "iterations" in options else None
        self.repeats = int(options.get("repeats", "1"))


class Plan:
    """What one run measures: the part files to wait for and the iterations they hold."""

    def __init__(self, parts, iterations, runs_to_end):
        self.parts = parts
        self.iterations = iterations
        self.runs_to_end = runs_to_end


def plan_for(bench, wanted):
    if bench.fixed_iterations is not None:
        parts = [2 * (r + 1) for r in range(bench.repeats)]
        return Plan(parts, bench.fixed_iterations * bench.repeats, True)
    power = 0
    while 10**power < wanted:
        power += 1
    if 10**power != wanted:
        raise ValueError(f"{bench.name}: {wanted} iterations is not a power of 10 (1, 10, 100, ...)")
    return Plan([2 * (power + 1)], wanted, False)


def list_benchmarks(binary):
    try:
        out = subprocess.run(
            [binary, "--benchmark_list_tests"], capture_output=True, text=True, check=True, timeout=120
        ).stdout
    except (OSError, subprocess.SubprocessError) as e:
        sys.exit(f"instruction-counts: cannot list the benchmarks of {binary}: {e}")
    return [Benchmark(line.strip()) for line in out.splitlines() if line.strip()]


def part_total(path):
    """The Ir total of a complete part file, or None while callgrind is still writing it."""
    try:
        with open(path, "r", errors="replace") as f:
            text = f.read()
    except FileNotFoundError:
        return None
    for line in reversed(text.splitlines()):
        if line.startswith("totals:"):
            return int(line.split()[1])
    return None


class Runner:
    def __init__(self, args, workdir):
        self.args = args
        self.workdir = workdir
        self.lock = threading.Lock()
        self.live = set()
        self.stopping = False

    def stop_all(self):
        with self.lock:
            self.stopping = True
            for proc in self.live:
                kill(proc)

    def measure(self, side, binary, bench, plan):
        """Instructions per iteration (a float), or an error text."""
        rundir = tempfile.mkdtemp(prefix=f"{side}-", dir=self.workdir)
        out = os.path.join(rundir, "cg.out")
        command = [
            self.args.valgrind,
            "--tool=callgrind",
            f"--callgrind-out-file={out}",
            "--dump-after=benchmark::State::StartKeepRunning()",
            "--dump-before=benchmark::State::FinishKeepRunning()",
            binary,
            "--benchmark_filter=^" + re.escape(bench.listed) + "$",
            "--benchmark_min_time=1000000",
        ]
        started = time.monotonic()
        try:
            with open(os.path.join(rundir, "stderr"), "w") as err:
                with self.lock:
                    if self.stopping:
                        return "stopped"
                    proc = subprocess.Popen(
                        command, cwd=rundir, stdout=subprocess.DEVNULL, stderr=err, start_new_session=True
                    )
                    self.live.add(proc)
                try:
                    totals = self.wait_for_parts(proc, out, plan, started)
                finally:
                    kill(proc)
                    proc.wait()
                    with self.lock:
                        self.live.discard(proc)
            if isinstance(totals, str):
                return f"{totals}: {last_lines(os.path.join(rundir, 'stderr'))}"
            if self.args.keep_parts:
                safe = re.sub(r"[^A-Za-z0-9_.-]", "_", bench.name)
                for part in plan.parts:
                    shutil.copy(f"{out}.{part}", os.path.join(self.args.keep_parts, f"{safe}.{side}.{part}.cg.out"))
            return sum(totals) / plan.iterations
        finally:
            shutil.rmtree(rundir, ignore_errors=True)

    def wait_for_parts(self, proc, out, plan, started):
        while True:
            exited = proc.poll() is not None
            totals = [part_total(f"{out}.{part}") for part in plan.parts]
            if all(t is not None for t in totals) and (exited or not plan.runs_to_end):
                return totals
            if exited:
                return f"exited with {proc.returncode} before part {plan.parts[-1]} was written"
            if self.stopping:
                return "stopped"
            if self.args.timeout and time.monotonic() - started > self.args.timeout:
                return f"no result after {self.args.timeout} s"
            time.sleep(0.25)


def kill(proc):
    if proc.poll() is None:
        try:
            os.killpg(proc.pid, signal.SIGKILL)  # its own session: valgrind and nothing else
        except ProcessLookupError:
            pass


def last_lines(path, count=3):
    try:
        with open(path, errors="replace") as f:
            lines = [l.strip() for l in f if l.strip() and not l.startswith("==")]
    except OSError:
        return "(no output)"
    return " / ".join(lines[-count:]) or "(no output)"


def parse_iterations(items):
    table = {}
    for item in items:
        name, sep, value = item.rpartition("=")
        if not sep or not name or not value.isdigit() or int(value) < 1:
            sys.exit(f"instruction-counts: --iterations wants NAME=N with N a positive number, not '{item}'")
        table[name] = int(value)
    return table


def figure(value):
    if value is None:
        return "—"
    if isinstance(value, str):
        return "failed"
    return f"{round(value):,}"


def main():
    parser = argparse.ArgumentParser(
        description="Instructions per iteration of each benchmark under callgrind, for one or two bench binaries."
    )
    parser.add_argument("--before", metavar="BIN", help="the bench binary to compare against")
    parser.add_argument("--now", metavar="BIN", help="the bench binary under test")
    parser.add_argument("--filter", metavar="REGEX", default="", help="run only benchmarks whose name matches")
    parser.add_argument(
        "--exclude",
        metavar="REGEX",
        default=DEFAULT_EXCLUDE,
        help=f"leave out benchmarks whose name matches (default '{DEFAULT_EXCLUDE}': the ones that open a window)",
    )
    parser.add_argument(
        "--iterations",
        metavar="NAME=N",
        action="append",
        default=[],
        help="measure the trial of N iterations (1, 10, 100, ...) for benchmark NAME; repeatable",
    )
    parser.add_argument(
        "--default-iterations",
        metavar="N",
        type=int,
        default=100,
        help="iterations for a benchmark the built-in table does not name (default 100)",
    )
    parser.add_argument("-j", "--jobs", type=int, default=4, help="callgrind runs at once (default 4)")
    parser.add_argument("--threshold", type=float, default=1.05, help="flag ratios above this (default 1.05)")
    parser.add_argument("--timeout", type=float, default=0, help="give up on one run after this many seconds")
    parser.add_argument("--keep-parts", metavar="DIR", help="copy the measured part files here for callgrind_annotate")
    parser.add_argument("--valgrind", default="valgrind", help="the valgrind program (default: valgrind on PATH)")
    parser.add_argument("--list", action="store_true", help="print what would be measured and stop")
    args = parser.parse_args()

    # Absolute: each run starts in its own scratch folder.
    binaries = {side: os.path.abspath(getattr(args, side)) for side in SIDES if getattr(args, side)}
    if not binaries:
        parser.error("give --before BIN, --now BIN or both")
    if args.jobs < 1:
        parser.error("-j wants at least 1")
    try:
        keep = re.compile(args.filter)
        drop = re.compile(args.exclude) if args.exclude else None
    except re.error as e:
        parser.error(f"bad regular expression: {e}")
    if not shutil.which(args.valgrind):
        parser.error(f"no '{args.valgrind}' to run (install valgrind, or give --valgrind PATH)")
    if args.keep_parts:
        os.makedirs(args.keep_parts, exist_ok=True)
    overrides = parse_iterations(args.iterations)

    listed = {side: {b.name: b for b in list_benchmarks(binary)} for side, binary in binaries.items()}
    names = []
    for side in reversed(SIDES):  # the order of "now", then whatever only "before" has
        for name in listed.get(side, {}):
            if name not in names and keep.search(name) and not (drop and drop.search(name)):
                names.append(name)
    if not names:
        sys.exit("instruction-counts: no benchmark matches")
    unknown = set(overrides) - set(names)
    if unknown:
        sys.exit(f"instruction-counts: --iterations names no benchmark that runs: {', '.join(sorted(unknown))}")

    plans = {}  # (side, name) -> Plan
    for name in names:
        for side in binaries:
            bench = listed[side].get(name)
            if bench is None:
                continue
            wanted = overrides.get(name, ITERATIONS.get(name, args.default_iterations))
            if bench.fixed_iterations is not None and name in overrides:
                print(f"instruction-counts: {name} has a fixed iteration count; --iterations ignored", file=sys.stderr)
            try:
                plans[(side, name)] = plan_for(bench, wanted)
            except ValueError as e:
                sys.exit(f"instruction-counts: {e}")

    def iterations_of(name):
        counts = sorted({plans[(s, name)].iterations for s in binaries if (s, name) in plans})
        return " / ".join(str(c) for c in counts)

    if args.list:
        for name in names:
            sides = ", ".join(s for s in binaries if (s, name) in plans)
            print(f"{name}\t{iterations_of(name)} iterations\t{sides}")
        return 0

    # The runs sit in sessions of their own, out of reach of the terminal's Ctrl-C and of a
    # TERM sent to this script; these signals stop them here, and the scratch folder goes.
    def interrupted(signum, frame):
        raise KeyboardInterrupt

    for signum in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(signum, interrupted)

    workdir = tempfile.mkdtemp(prefix="instruction-counts-")
    runner = Runner(args, workdir)
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs)
    results = {}
    try:
        futures = {
            pool.submit(runner.measure, side, binaries[side], listed[side][name], plans[(side, name)]): (side, name)
            for name in names
            for side in SIDES
            if (side, name) in plans
        }
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            side, name = futures[future]
            value = results[(side, name)] = future.result()
            shown = value if isinstance(value, str) else figure(value)
            print(f"[{done}/{len(futures)}] {name} {side}: {shown}", file=sys.stderr, flush=True)
    except KeyboardInterrupt:
        print("instruction-counts: interrupted", file=sys.stderr)
        return 130
    finally:
        runner.stop_all()
        pool.shutdown(wait=True, cancel_futures=True)
        shutil.rmtree(workdir, ignore_errors=True)

    print("| benchmark | iterations | before | now | ratio |")
    print("|---|---:|---:|---:|---:|")
    flagged = []
    failed = False
    for name in names:
        before, now = results.get(("before", name)), results.get(("now", name))
        failed = failed or isinstance(before, str) or isinstance(now, str)
        ratio = "—"
        if isinstance(before, float) and isinstance(now, float) and before > 0:
            r = now / before
            ratio = f"{r:.3f}"
            if r > args.threshold:
                ratio = f"**{ratio}**"
                flagged.append(f"{name} ({r:.3f})")
        print(f"| {name} | {iterations_of(name)} | {figure(before)} | {figure(now)} | {ratio} |")
    if flagged:
        print(f"\nAbove {args.threshold} × before: {', '.join(flagged)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
