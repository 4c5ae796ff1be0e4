#!/usr/bin/env python3
"""scripts/instruction-counts.py against stand-ins for valgrind and the bench binaries.

The stand-in valgrind writes callgrind-style part files the way a real run does (set-up in the
odd parts, the timed loops of 1, 10, 100, ... iterations in the even ones) and, for a benchmark
without a fixed iteration count, then waits as if the next trial were running, so the script has
to read the right part and stop the run itself.
"""

import importlib.util
import json
import os
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest

SOURCE = os.environ.get("TS_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(SOURCE, "scripts", "instruction-counts.py")

found = importlib.util.spec_from_file_location("instruction_counts", SCRIPT)
ic = importlib.util.module_from_spec(found)
found.loader.exec_module(ic)

FAKE_VALGRIND = textwrap.dedent(
    r"""
    #!/usr/bin/env python3
    # Stand-in for valgrind: the per-iteration cost of each benchmark comes from FAKE_COSTS.
    import json, os, re, sys, time
    out = next(a.split("=", 1)[1] for a in sys.argv if a.startswith("--callgrind-out-file="))
    binary = next(a for a in sys.argv[1:] if not a.startswith("--"))
    pattern = next(a.split("=", 1)[1] for a in sys.argv if a.startswith("--benchmark_filter="))
    listed = [l for l in os.popen(f"'{binary}' --benchmark_list_tests").read().split() if re.search(pattern, l)]
    assert len(listed) == 1, (pattern, listed)
    name = listed[0]
    cost = json.loads(os.environ["FAKE_COSTS"])[os.path.basename(binary) + ":" + name]
    with open(os.environ["FAKE_PIDS"], "a") as f:
        f.write(f"{os.getpid()}\n")
    def part(n, total):
        with open(f"{out}.{n}", "w") as f:
            f.write(f"# callgrind format\npart: {n}\nsummary: {total}\n\nfn=(1) x\n0 {total}\n\ntotals: {total}\n")
    fixed = re.search(r"/iterations:(\d+)", name)
    repeats = re.search(r"/repeats:(\d+)", name)
    if fixed:
        for r in range(int(repeats.group(1)) if repeats else 1):
            part(2 * r + 1, 999_999)
            part(2 * r + 2, cost * int(fixed.group(1)))
        sys.exit(0)
    iterations = 1
    for k in range(6):
        part(2 * k + 1, 999_999)
        part(2 * k + 2, cost * iterations)
        iterations *= 10
    time.sleep(120)  # the next trial, which nobody needs
    """
).lstrip()

FAKE_BENCH = "#!/bin/sh\n[ \"$1\" = --benchmark_list_tests ] && printf '%s\\n' {names}\n"


class NamesAndPlans(unittest.TestCase):
    def test_run_options_leave_the_name_and_fix_the_trial(self):
        cases = [
            ("BM_Raycast", "BM_Raycast", None, 1),
            ("BM_HudFrame/hud:1", "BM_HudFrame/hud:1", None, 1),
            ("BM_BusyFrame/60/iterations:600/repeats:5", "BM_BusyFrame/60", 600, 5),
            ("BM_BusyLevelWindowedFrame/min_time:3.000/real_time", "BM_BusyLevelWindowedFrame", None, 1),
            ("BM_WindowedStartup/iterations:16/manual_time", "BM_WindowedStartup", 16, 1),
        ]
        for listed, name, fixed, repeats in cases:
            b = ic.Benchmark(listed)
            self.assertEqual((b.name, b.fixed_iterations, b.repeats), (name, fixed, repeats), listed)

    def test_parts_of_a_trial(self):
        free = ic.Benchmark("BM_Raycast")
        for wanted, part in [(1, 2), (10, 4), (1000, 8)]:
            plan = ic.plan_for(free, wanted)
            self.assertEqual((plan.parts, plan.iterations, plan.runs_to_end), ([part], wanted, False))
        fixed = ic.plan_for(ic.Benchmark("BM_BusyFrame/60/iterations:600/repeats:5"), 100)
        self.assertEqual((fixed.parts, fixed.iterations, fixed.runs_to_end), ([2, 4, 6, 8, 10], 3000, True))
        for wanted in (30, 200):
            with self.assertRaises(ValueError):
                ic.plan_for(free, wanted)


class WholeRun(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        d = self.dir.name
        self.valgrind = os.path.join(d, "valgrind")
        with open(self.valgrind, "w") as f:
            f.write(FAKE_VALGRIND.replace("/usr/bin/env python3", sys.executable, 1))
        os.chmod(self.valgrind, 0o755)
        for side, names in {
            "before": ["BM_Same", "BM_Worse", "BM_Fixed/iterations:4/repeats:2", "BM_Gone"],
            "now": ["BM_Same", "BM_Worse", "BM_Fixed/iterations:4/repeats:2", "BM_New", "BM_SomeWindowedFrame"],
        }.items():
            path = os.path.join(d, side)
            with open(path, "w") as f:
                f.write(FAKE_BENCH.format(names=" ".join(names)))
            os.chmod(path, 0o755)
        self.pids = os.path.join(d, "pids")
        costs = {
            "before:BM_Same": 5000, "now:BM_Same": 5000,
            "before:BM_Worse": 1000, "now:BM_Worse": 1060,
            "before:BM_Fixed/iterations:4/repeats:2": 700, "now:BM_Fixed/iterations:4/repeats:2": 350,
            "before:BM_Gone": 1, "now:BM_New": 2,
        }
        self.env = dict(os.environ, FAKE_COSTS=json.dumps(costs), FAKE_PIDS=self.pids, TMPDIR=d)

    def tearDown(self):
        self.dir.cleanup()

    def run_script(self, *extra):
        d = self.dir.name
        return subprocess.run(
            [sys.executable, SCRIPT, "--before", os.path.join(d, "before"), "--now", os.path.join(d, "now"),
             "--valgrind", self.valgrind, "--timeout", "60", *extra],
            capture_output=True, text=True, env=self.env, timeout=120,
        )

    def test_table_of_both_binaries(self):
        r = self.run_script("--iterations", "BM_Worse=100", "-j", "3")
        self.assertEqual(r.returncode, 0, r.stderr)
        rows = {l.split(" | ")[0].lstrip("| "): l for l in r.stdout.splitlines() if l.startswith("| BM_")}
        self.assertEqual(
            list(rows.values()),
            [
                "| BM_Same | 100 | 5,000 | 5,000 | 1.000 |",
                "| BM_Worse | 100 | 1,000 | 1,060 | **1.060** |",
                "| BM_Fixed | 8 | 700 | 350 | 0.500 |",
                "| BM_New | 100 | — | 2 | — |",
                "| BM_Gone | 100 | 1 | — | — |",
            ],
        )
        self.assertIn("Above 1.05 × before: BM_Worse (1.060)", r.stdout)
        # Every run that waited for a further trial was stopped, and the scratch folders are gone.
        with open(self.pids) as f:
            pids = [int(p) for p in f.read().split()]
        self.assertEqual(len(pids), 8)
        time.sleep(0.2)
        for pid in pids:
            with self.assertRaises(ProcessLookupError):
                os.kill(pid, 0)
        leftovers = [n for n in os.listdir(self.dir.name) if n.startswith("instruction-counts-")]
        self.assertEqual(leftovers, [])

    def test_bad_requests_stop_with_a_message(self):
        for extra, message in [
            (["--iterations", "BM_Same=30"], "not a power of 10"),
            (["--iterations", "BM_Nothing=10"], "names no benchmark"),
            (["--iterations", "BM_Same"], "NAME=N"),
            (["--filter", "^BM_Nothing$"], "no benchmark matches"),
            (["--valgrind", "/nonexistent/valgrind"], "install valgrind"),
        ]:
            r = self.run_script(*extra)
            self.assertNotEqual(r.returncode, 0, extra)
            self.assertIn(message, r.stderr, extra)


if __name__ == "__main__":
    unittest.main()
