#!/usr/bin/env python3
"""`./dev bench`: every figure of the game, then the same kinds of figure from the Godot peer in
bench/peers/godot measured in the same run, and their ratios (Godot's time / ours: above 1
means we are faster).

    bench/run_bench.py BUILD_DIR [--quick] [--web SITE_DIR]

Figures:
  micro benchmarks   BUILD_DIR/bench/shopalong_bench (Google Benchmark)
  headless process   `shopalong --headless` running a 0.1 s script, start to exit (median)
  ten stores         the headless host playing all ten stores (autoplay when it exists, else
                     the scripted walk tests/scripts/level_every_store_home.txt), start to exit
  monkey             five autoplay games with up to 3 random gestures before each of the bot's
                     moves (`--autoplay --monkey 3 --runs 5`), start to exit
  desktop start      the window host to its first presented frame with SDL's offscreen driver
                     (SHOPALONG_START_REPORT: stage times, and exit once the first frame is shown
                     and the whole picture atlas is in), and its peak resident memory
  web (--web)        bench/web_bench.mjs on the built site: chromium with the CPU throttled four
                     times, the first frame on a fast and a slow network and its bytes, frame
                     intervals and frame work on the menu, shopping and at the checkout
  growth table       copy, step, display list, tap, contacts and heap of a screen of shelves at
                     about 491, 2,000, 8,000 and 32,000 objects (bench/growth_bench.cpp), beside
                     the same screen in Godot (bench/peers/godot/growth.gd)
"""
import gzip
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run_timed(cmd, env=None, runs=15):
    """Median wall milliseconds of `runs` runs, the peak RSS (MiB) of one run, the last output."""
    walls, last = [], None
    for _ in range(runs):
        t0 = time.perf_counter()
        last = subprocess.run(cmd, env=env, capture_output=True, text=True)
        walls.append((time.perf_counter() - t0) * 1000)
    return statistics.median(walls), peak_rss_of(cmd, env), last


def first_frames(cmd, env, runs):
    """Median milliseconds from launch to the first presented frame, and the last run's stages."""
    frames, stages = [], []
    for _ in range(runs):
        run_env = dict(env, SHOPALONG_START_REPORT=str(time.monotonic_ns()))
        res = subprocess.run(cmd, env=run_env, capture_output=True, text=True)
        stages = [l for l in res.stderr.splitlines() if l.startswith("start ")]
        for l in stages:
            if l.startswith("start first frame"):
                frames.append(float(l.split()[3]))
    return (statistics.median(frames) if frames else float("nan")), stages


def peak_rss_of(cmd, env=None):
    out = subprocess.run(["/usr/bin/time", "-f", "%M"] + cmd, env=env, capture_output=True,
                         text=True)
    try:
        return int(out.stderr.strip().splitlines()[-1]) / 1024
    except (ValueError, IndexError):
        return float("nan")


def main():
    build = sys.argv[1]
    quick = "--quick" in sys.argv
    runs = 5 if quick else 15
    figures = {}
    counters = {}

    # --- micro benchmarks ----------------------------------------------------------------
    bench = os.path.join(build, "bench", "shopalong_bench")
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as f:
        out_json = f.name
    args = [bench, "--benchmark_out=" + out_json, "--benchmark_out_format=json"]
    if quick:
        args.append("--benchmark_min_time=0.05")
    subprocess.run(args, check=False)
    with open(out_json) as f:
        for b in json.load(f)["benchmarks"]:
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
            figures[b["name"]] = b["real_time"] * scale
            counters[b["name"]] = b
    os.unlink(out_json)

    # --- whole processes -----------------------------------------------------------------
    host = os.path.join(build, "platform", "shopalong")
    headless = os.path.join(build, "platform", "shopalong-headless")
    if not os.path.exists(headless):
        headless = None
    tmp = tempfile.mkdtemp(prefix="shopalong-bench-")
    script = os.path.join(tmp, "short.txt")
    with open(script, "w") as f:
        f.write("wait 0.1\n")
    headless_cmd = [host, "--headless"]
    short_ms, short_rss, _ = run_timed(headless_cmd + ["--script", script], runs=runs)
    lines = [("headless 0.1 s script, whole process", short_ms, "ms",
              "peak %.1f MiB" % short_rss)]
    if headless:
        ms, rss, _ = run_timed([headless, "--script", script], runs=runs)
        lines.append(("  the same, shopalong-headless", ms, "ms", "peak %.1f MiB" % rss))
        short_ms = min(short_ms, ms)

    help_out = subprocess.run(headless_cmd + ["--help"], capture_output=True, text=True).stdout
    if "--monkey" in help_out:
        # the bot with up to 3 random gestures before each move, five games in one process
        monkey_cmd = headless_cmd + ["--autoplay", "--monkey", "3", "--runs", "5"]
        ms, rss, res = run_timed(monkey_cmd, runs=max(3, runs // 3))
        lines.append(("five games with the monkey (--monkey 3 --runs 5)", ms, "ms",
                      "exit %d, %.1f ms a game, peak %.1f MiB" % (res.returncode, ms / 5, rss)))
    if "--autoplay" in help_out:
        stores_cmd = headless_cmd + ["--autoplay"]
        stores_what = "all ten stores headless (--autoplay)"
    else:
        stores_cmd = headless_cmd + ["--seed", "7", "--script",
                                     os.path.join(ROOT, "tests/scripts/level_every_store_home.txt")]
        stores_what = "all ten stores headless (scripted walk)"
    ms, rss, res = run_timed(stores_cmd, runs=max(3, runs // 3))
    lines.append((stores_what, ms, "ms", "exit %d, peak %.1f MiB" % (res.returncode, rss)))

    env = dict(os.environ, SHOPALONG_START_REPORT="1", SDL_VIDEODRIVER="offscreen",
               SDL_AUDIODRIVER="dummy")
    desk_cmd = [host, "--window", "--prefs", os.path.join(tmp, "prefs.json")]
    first, stages = first_frames(desk_cmd, env, runs)
    whole, rss, _ = run_timed(desk_cmd, env=env, runs=max(3, runs // 3))
    lines.append(("desktop launch to first frame (offscreen)", first, "ms",
                  "peak %.1f MiB; launch to exit %.0f ms" % (rss, whole)))

    # --- the Godot peer ------------------------------------------------------------------
    godot = shutil.which("godot3-server")
    peer = {}
    peer_growth = {}
    if godot:
        project = os.path.join(ROOT, "bench", "peers", "godot")
        res = subprocess.run([godot, "--path", project], capture_output=True, text=True)
        for line in res.stdout.splitlines():
            if line.startswith("peer "):
                for word in line.split()[1:]:
                    if "=" in word:
                        k, v = word.split("=")
                        peer[k] = float(v)
        peer["process_ms"], _, _ = run_timed([godot, "--path", project, "--quit", "--", "whole"],
                                             runs=runs)
        res = subprocess.run([godot, "--path", project, "--", "growth"], capture_output=True,
                             text=True)
        for line in res.stdout.splitlines():
            if line.startswith("peer growth "):
                row = dict(w.split("=") for w in line.split()[2:] if "=" in w)
                peer_growth[int(row["n"])] = {k: float(v) for k, v in row.items()}
    shutil.rmtree(tmp, ignore_errors=True)

    # --- report --------------------------------------------------------------------------
    print()
    print("== figures (micro benchmarks: mean wall time per iteration)")
    for name, us in figures.items():
        print("  %-48s %10.2f us" % (name, us))
    for what, value, unit, note in lines:
        print("  %-48s %10.2f %s   %s" % (what, value, unit, note))
    if stages:
        print("  desktop start stages (last run; from launch, with resident memory):")
        for s in stages:
            print("    " + s[6:])

    print()
    print("== goals")
    goal = [
        ("frame step + display list, live level (shopping)",
         figures.get("Level/Shopping/FrameStepAndDisplayList"), 5, "us"),
        ("frame step + display list, live level (checkout)",
         figures.get("Level/Checkout/FrameStepAndDisplayList"), 5, "us"),
        ("screen copy (491 objects)", figures.get("BM_TemplateCopy"), 55, "us"),
        (stores_what, lines[-2][1], 20, "ms"),
        ("headless 0.1 s script, whole process", short_ms, 25, "ms"),
        ("desktop start to first frame", lines[-1][1], 40, "ms"),
        ("desktop peak RSS", rss, 60, "MiB"),
    ]
    for what, value, limit, unit in goal:
        if value is None:
            continue
        print("  %-48s %10.2f %-3s (goal <= %g: %s)" %
              (what, value, unit, limit, "met" if value <= limit else "MISSED"))

    print()
    print("== side by side with the Godot 3 peer (477-node UI screen), ratio = Godot / ours")
    if not peer:
        print("  godot3-server is not installed; no ratios")
        return
    pairs = [
        ("instance copy", peer.get("instance_us"), figures.get("BM_TemplateCopy"), "us"),
        ("idle frame", peer.get("idle_frame_us"), figures.get("BM_FrameStep"), "us"),
        ("idle frame + display list", peer.get("idle_frame_us"),
         figures.get("BM_FrameStepAndDisplayList"), "us"),
        ("whole process (start, a frame, exit)", peer.get("process_ms"), short_ms, "ms"),
    ]
    for what, theirs, ours, unit in pairs:
        if theirs is None or ours is None:
            continue
        print("  %-40s godot %10.2f %s  ours %10.2f %s  ratio %6.2f" %
              (what, theirs, unit, ours, unit, theirs / ours))
    if peer.get("process_ms"):
        share = short_ms / peer["process_ms"]
        print("  %-48s %10.2f     (goal <= 0.1: %s)" %
              ("our whole 0.1 s process / the peer's", share, "met" if share <= 0.1 else "MISSED"))
    growth_report(figures, counters, peer_growth)


GROWTH_SIZES = (491, 2000, 8000, 32000)
GROWTH_KINDS = (("copy", "Copy", "copy_us"), ("step", "Step", "frame_us"),
                ("display list", "DisplayListOf", None), ("tap", "Tap", "tap_us"),
                ("contacts", "Contacts", None))


def growth_report(figures, counters, peer_growth):
    if "Growth/Copy/491" not in figures:
        return
    print()
    print("== growth: time per call (us) and per object (ns); heap bytes per object")
    head = "  %-14s" % "" + "".join("%22s" % ("%d objects" % n) for n in GROWTH_SIZES)
    print(head)
    for label, name, _ in GROWTH_KINDS:
        cells = []
        for n in GROWTH_SIZES:
            key = "Growth/%s/%d" % (name, n)
            us = figures.get(key)
            objects = counters.get(key, {}).get("objects", n)
            cells.append("%10.2f us %6.1f ns" % (us, us * 1000 / objects) if us else "%22s" % "-")
        print("  %-14s" % label + "".join("%22s" % c for c in cells))
    heaps = [counters.get("Growth/Copy/%d" % n, {}).get("heap_per_object") for n in GROWTH_SIZES]
    print("  %-14s" % "heap" + "".join("%22s" % ("%.0f B" % h if h else "-") for h in heaps))
    if not peer_growth:
        return
    print("  Godot 3, the same screen (display list and contacts: none in a server build's UI)")
    for label, _, key in GROWTH_KINDS:
        if not key:
            continue
        cells = []
        for n in GROWTH_SIZES:
            row = peer_growth.get(n)
            cells.append("%10.2f us %6.1f ns" % (row[key], row[key] * 1000 / row["nodes"])
                         if row and row[key] >= 0 else "-")
        print("  %-14s" % label + "".join("%22s" % c for c in cells))
    print("  %-14s" % "heap" + "".join(
        "%22s" % ("%.0f B" % peer_growth[n]["heap_per_node"] if n in peer_growth else "-")
        for n in GROWTH_SIZES))
    print("  ratio = Godot / ours")
    for label, name, key in GROWTH_KINDS:
        if not key:
            continue
        cells = []
        for n in GROWTH_SIZES:
            ours, row = figures.get("Growth/%s/%d" % (name, n)), peer_growth.get(n)
            cells.append("%.2f" % (row[key] / ours) if ours and row and row[key] > 0 else "-")
        print("  %-14s" % label + "".join("%22s" % c for c in cells))
    cells = []
    for n, h in zip(GROWTH_SIZES, heaps):
        row = peer_growth.get(n)
        cells.append("%.2f" % (row["heap_per_node"] / h) if h and row else "-")
    print("  %-14s" % "heap" + "".join("%22s" % c for c in cells))
    print()
    print("== growth goals")
    for n in GROWTH_SIZES:
        ours, row = figures.get("Growth/Tap/%d" % n), peer_growth.get(n)
        if ours and row and row["tap_us"] > 0:
            ratio = row["tap_us"] / ours
            print("  tap at %-6d objects: %.2f times the peer's speed (goal >= 5: %s)" %
                  (n, ratio, "met" if ratio >= 5 else "MISSED"))
    one = counters.get("Level/CopiesContacts/1", {}).get("per_shape")
    many = counters.get("Level/CopiesContacts/186", {}).get("per_shape")
    if one and many:
        # Google Benchmark reports an inverted rate in seconds per shape
        print("  contacts per shape, 186 copies of the level / one: %.1f / %.1f ns = %.2f "
              "(goal <= 2: %s)" % (many * 1e9, one * 1e9, many / one,
                                  "met" if many / one <= 2 else "MISSED"))


# The web goals: (figure of web_bench.mjs, limit, unit, what).
WEB_GOALS = [
    ("start_fast_ms", 1000, "ms", "web first frame, fast network, CPU x4"),
    ("start_slow_ms", 3000, "ms", "web first frame, 1.6 Mbps 150 ms, CPU x4"),
    ("first_frame_kb", 500, "KB", "web bytes on the wire before the first frame"),
] + [("%s_%s_%s" % (size, scene, figure), limit, "ms", "web %s %s: %s" % (size, scene, what))
     for size in ("844x390@3", "1024x768@2") for scene in ("shopping", "checkout")
     for figure, limit, what in (("interval_median", 16.7, "frame interval median"),
                                 ("interval_p95", 20, "frame interval p95"),
                                 ("work_p95", 3, "frame work p95"))]
# A median interval within this of 16.7 ms is a steady 60 frames a second.
INTERVAL_SLACK_MS = 0.5


def web_section(site, quick):
    """Runs the browser figures on SITE and prints them with the web goals."""
    cmd = ["node", os.path.join(ROOT, "bench", "web_bench.mjs"), site] + (["--quick"] if quick else [])
    res = subprocess.run(cmd, capture_output=True, text=True)
    figures = {}
    print()
    for line in res.stdout.splitlines():
        if line.startswith("web ") and "=" in line:
            name, value = line[4:].split("=", 1)
            figures[name] = float(value)
        else:
            print(line)
    if res.returncode != 0:
        print("  the web figures failed (exit %d):\n%s" % (res.returncode, res.stderr[-2000:]))
        return
    print()
    print("== web goals (%s)" % " ".join(cmd[1:]))
    for name, limit, unit, what in WEB_GOALS:
        value = figures.get(name)
        if value is None:
            continue
        slack = INTERVAL_SLACK_MS if name.endswith("interval_median") else 0
        print("  %-48s %10.2f %-3s (goal <= %g: %s)" %
              (what, value, unit, limit, "met" if value <= limit + slack else "MISSED"))
    site_files(site, res.stdout)


sys.path.insert(0, os.path.join(ROOT, "platform", "web"))
from make_site import ALREADY_SQUEEZED  # noqa: E402  what the host sends as it is


def site_files(site, bench_out):
    """Prints the site's files raw, gzipped (-9) and as their .br twin when the site has one,
    split by whether the first frame waits for them (the bench's list of what arrived before
    it). The files needed later are summed per folder."""
    first = set()
    for line in bench_out.splitlines():
        if "before the first frame:" in line and "(" in line:
            inside = line[line.index("(") + 1:line.rindex(")")]
            first = {item.strip().rsplit(" ", 1)[0] for item in inside.split(",")}
    rows = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            if name.endswith(".br"):
                continue
            url = "/" + os.path.relpath(path, site).replace(os.sep, "/")
            with open(path, "rb") as f:
                body = f.read()
            packed = len(body) if name.endswith(ALREADY_SQUEEZED) else len(gzip.compress(body, 9))
            br = os.path.getsize(path + ".br") if os.path.exists(path + ".br") else None
            before = url in first or (url == "/index.html" and "/" in first)
            rows.append((before, url, len(body), packed, br))

    def show(name, raw, packed, br):
        print("    %-36s %9.1f %9.1f %9s" % (name, raw / 1000, packed / 1000,
                                            "%.1f" % (br / 1000) if br else "-"))

    print()
    print("== the site's files (KB): raw, gzip -9, and the .br the host sends where taken")
    for before in (True, False):
        part = [r for r in rows if r[0] == before]
        print("  %s: %d files, %.1f raw, %.1f gzip" % (
            "before the first frame" if before else "after it, or when needed", len(part),
            sum(r[2] for r in part) / 1000, sum(r[3] for r in part) / 1000))
        if before:
            for _, url, raw, packed, br in sorted(part, key=lambda r: -r[3]):
                show(url, raw, packed, br)
            continue
        folders = {}
        for _, url, raw, packed, br in part:
            key = url if url.count("/") == 1 else url.rsplit("/", 1)[0] + "/*"
            sums = folders.setdefault(key, [0, 0, 0, 0])
            sums[0] += 1
            sums[1] += raw
            sums[2] += packed
            sums[3] += br or 0
        for key, (count, raw, packed, br) in sorted(folders.items(), key=lambda kv: -kv[1][2]):
            show(key + (" (%d)" % count if count > 1 else ""), raw, packed, br)


if __name__ == "__main__":
    main()
    if "--web" in sys.argv:
        web_section(sys.argv[sys.argv.index("--web") + 1], "--quick" in sys.argv)
