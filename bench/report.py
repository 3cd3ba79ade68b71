#!/usr/bin/python3
"""Turns the files of one bench/run into the table of figures (markdown), the histogram data of the
frame times and, with --update-docs, the table section of BENCHMARKS.md. Standard library only."""
import argparse
import bisect
import glob
import json
import math
import os
import re
import statistics
import sys

LAYERS = ["Background", "Platforms", "Decoration", "Objects"]
# Frames of a floor run before this many microseconds after its first frame are its warm-up.
FLOOR_WARM_UP_US = 2_000_000

# What we hold the game to.
TARGET_FRAME_RATIO = 1.3
# An XML level may cost at most this many times the instructions of the same level in JSON.
TARGET_TMX_PARSE_RATIO = 1.5
TARGET_UPDATE_US = 40
TARGET_GAME_INIT_MS = 200
TARGET_MENU_INIT_MS = 30
TARGET_LOAD_MAP_MS = 60
# The level with its tilesets in .tsx files may load this much slower than with them embedded.
TARGET_TSX_EXTRA_MS = 1
TARGET_PEAK_RSS_MB = 150
TARGET_SCOPE_NS = 100
# What each side of an online match may send, link headers included.
TARGET_ONLINE_BYTES_PER_S = 4096
# The computer player: a whole match in the runner, its thinking in one step, and its strengths.
TARGET_MATCH_MS = 50
TARGET_THINK_MS = 1.0
TARGET_STRONGER_WINS = 0.8
TARGET_HARD_SCORES = 0.9
TARGET_EASY_SCORES = 0.25

# Display benchmarks spend their time in the GL driver's threads and the X server: wall time.
# Everything else is judged on the benchmark thread's CPU time, which a loaded machine disturbs less.
def uses_wall_time(name):
    return "/real_time" in name or "/manual_time" in name or name.startswith("BM_Draw")


def read_trace(path):
    with open(path) as file:
        text = file.read()
    try:
        return json.loads(text)["traceEvents"]
    except json.JSONDecodeError:
        # A game that did not exit cleanly leaves the trace open.
        return json.loads(text.rstrip().rstrip(",") + "]}")["traceEvents"]


def percentile(values, fraction):
    ordered = sorted(values)
    rank = max(1, math.ceil(fraction * len(ordered)))
    return ordered[rank - 1]


def median(values):
    return statistics.median(values) if values else float("nan")


def durations(events, name):
    return [event["dur"] for event in events if event["name"] == name]


class GameRound:
    def __init__(self, out, number):
        prefix = os.path.join(out, "game-%d" % number)
        self.startup = read_trace(prefix + "-startup.json")
        self.runtime = read_trace(prefix + "-runtime.json")
        with open(prefix + ".window") as file:
            self.window_start, self.window_end = (int(value) for value in file.read().split())
        self.peak_rss_kb = peak_rss_kb(prefix + ".time")
        self.match_rss_kb = []
        if os.path.exists(prefix + ".rss"):
            with open(prefix + ".rss") as file:
                self.match_rss_kb = [int(value) for value in re.findall(r"(\d+) kB", file.read())]

    def in_window(self, event):
        return self.window_start <= event["ts"] and event["ts"] + event["dur"] <= self.window_end

    def match_events(self, name):
        return [event for event in self.runtime if event["name"] == name and self.in_window(event)]

    def frames(self):
        return self.match_events("Frame")

    def layer_sums(self):
        """Per frame of the match: the time of the four layer scopes together."""
        layers = sorted((event for event in self.runtime if event["name"] in LAYERS), key=lambda e: e["ts"])
        starts = [event["ts"] for event in layers]
        sums = []
        for frame in self.frames():
            first = bisect.bisect_left(starts, frame["ts"])
            last = bisect.bisect_right(starts, frame["ts"] + frame["dur"])
            inside = layers[first:last]
            if inside:
                sums.append(sum(event["dur"] for event in inside))
        return sums


def peak_rss_kb(path):
    """The largest resident set that /usr/bin/time -v saw, in KiB."""
    try:
        with open(path) as file:
            match = re.search(r"Maximum resident set size \(kbytes\): (\d+)", file.read())
    except OSError:
        return None
    return int(match.group(1)) if match else None


def megabytes(kilobytes):
    return kilobytes * 1024 / 1e6


def read_floor(path):
    with open(path) as file:
        rows = [tuple(int(value) for value in line.split()) for line in file if line.strip()]
    if not rows:
        return []
    first = rows[0][0]
    return [duration for start, duration in rows if start - first >= FLOOR_WARM_UP_US]


def verdict(value, bound):
    if value is None or math.isnan(value):
        return "no data"
    return "pass" if value <= bound else "FAIL"


def ms(microseconds):
    return "%.1f ms" % (microseconds / 1000.0)


def benchmark_rows(out):
    rows = []
    for path in sorted(glob.glob(os.path.join(out, "*_benchmark.json"))):
        program = os.path.basename(path)[: -len(".json")]
        try:
            with open(path) as file:
                results = json.load(file)["benchmarks"]
        except (OSError, ValueError, KeyError):
            rows.append((program, "did not run", "", "no data"))
            continue
        for result in results:
            name = result["name"]
            if result.get("error_occurred"):
                rows.append(("%s %s" % (program, name), result.get("error_message", "error"), "", "no data"))
                continue
            wall = uses_wall_time(name)
            value = result["real_time" if wall else "cpu_time"]
            unit = result["time_unit"]
            shown = "%.3g %s %s" % (value, unit, "wall" if wall else "cpu")
            rows.append(("%s: %s" % (program[: -len("_benchmark")], name.split("/")[0]), shown, "", ""))
    return rows


def tsx_load_rows(out):
    """The level loaded with its tilesets embedded and in .tsx files, in turns in one benchmark."""
    try:
        with open(os.path.join(out, "level_load_benchmark.json")) as file:
            results = [result for result in json.load(file)["benchmarks"]
                       if result["name"].startswith("BM_LoadTileMapEmbeddedAndTsx") and not result.get("error_occurred")]
    except (OSError, ValueError, KeyError):
        return []
    if not results or "embedded_ms" not in results[0] or "tsx_ms" not in results[0]:
        return []
    embedded = results[0]["embedded_ms"]
    tsx = results[0]["tsx_ms"]
    return [("Load Tile Map (embedded tilesets), micro-benchmark median", "%.2f ms" % embedded, "", ""),
            ("Load Tile Map (.tsx tilesets), micro-benchmark median", "%.2f ms (%+.2f ms)" % (tsx, tsx - embedded),
             "≤ embedded + %d ms" % TARGET_TSX_EXTRA_MS, verdict(tsx - embedded, TARGET_TSX_EXTRA_MS))]


def benchmark_results(out, program):
    """The results of one benchmark program that did not fail, or None when it did not run."""
    try:
        with open(os.path.join(out, program + ".json")) as file:
            return [result for result in json.load(file)["benchmarks"] if not result.get("error_occurred")]
    except (OSError, ValueError, KeyError):
        return None


def online_rows(out):
    """Bytes per second each side sends during online play, and the input delay chosen, per round trip."""
    results = benchmark_results(out, "online_benchmark")
    if results is None:
        return [("Online play", "did not run", "", "no data")]
    rows = []
    for result in results:
        round_trip = result["name"].split("round_trip_ms:")[-1].split("/")[0]
        sent = max(result["host_bytes_per_s"], result["guest_bytes_per_s"])
        rows.append(("Online play, %s ms round trip: bytes sent per second (host, guest)" % round_trip,
                     "%.0f, %.0f B/s" % (result["host_bytes_per_s"], result["guest_bytes_per_s"]),
                     "≤ %d B/s" % TARGET_ONLINE_BYTES_PER_S, verdict(sent, TARGET_ONLINE_BYTES_PER_S)))
        rows.append(("  added input delay at %s ms round trip" % round_trip,
                     "%d steps (%.0f ms)" % (result["input_delay_steps"], result["input_delay_ms"]), "", ""))
    return rows


def online_frame_rows(out, rounds):
    """The host's frames during an online match, against a visitor that plays along and one that also
    floods pings: both medians, their ratio, and what the visitors saw of the host."""
    medians = {}
    rows = []
    for kind, label in (("mirror", "without a flood"), ("mirror_and_flood", "during a ping flood")):
        frames = []
        seen = []
        for number in range(1, rounds + 1):
            prefix = os.path.join(out, "online-%s-%d" % (kind, number))
            try:
                runtime = read_trace(prefix + "-runtime.json")
                with open(prefix + ".window") as file:
                    start, end = (int(value) for value in file.read().split())
                with open(prefix + ".peer") as file:
                    seen.append(file.read().strip().splitlines()[-1])
            except (OSError, ValueError, IndexError):
                continue
            frames += [event["dur"] for event in runtime
                       if event["name"] == "Frame" and start <= event["ts"] and event["ts"] + event["dur"] <= end]
        if not frames:
            rows.append(("Frame on the host, online match %s" % label, "did not run", "", "no data"))
            continue
        medians[kind] = median(frames)
        rows.append(("Frame on the host, online match %s: median (p99)" % label, "%s (p99 %s); %d frames"
                     % (ms(medians[kind]), ms(percentile(frames, 0.99)), len(frames)), "", ""))
        pongs = [int(value) for line in seen for value in re.findall(r"pongs received (\d+)", line)]
        pings = [int(value) for line in seen for value in re.findall(r"pings sent (\d+)", line)]
        steps = [int(value) for line in seen for value in re.findall(r"inputs received (\d+)", line)]
        if pings:
            rows.append(("  the visitor per visit: pings sent, pongs received, host inputs received",
                         "; ".join("%d, %d, %d" % triple for triple in zip(pings, pongs, steps)), "", ""))
    if len(medians) == 2:
        rows.append(("Frame on the host, flood ÷ no flood (medians)",
                     "%.2f" % (medians["mirror_and_flood"] / medians["mirror"]), "", ""))
def parse_instruction_rows(out):
    """The Tiled reader's instructions per parse of the shipped level, as counted under callgrind, and
    of the same level saved by Tiled as XML beside it."""
    label = "Tiled reader: instructions per parse of game_tilemap.tmj (callgrind)"
    tmx_label = "Tiled reader: instructions per parse of the same level as .tmx, against the .tmj"

    def read(name):
        try:
            with open(os.path.join(out, name)) as file:
                return int(file.read())
        except (OSError, ValueError):
            return None

    instructions = read("tiled_parse_instructions.txt")
    if instructions is None:
        return [(label, "did not run", "", "no data")]
    rows = [(label, "{:,}".format(instructions), "", "")]
    tmx = read("tiled_parse_instructions_tmx.txt")
    if tmx is None:
        rows.append((tmx_label, "did not run", "", "no data"))
    else:
        ratio = tmx / instructions
        rows.append((tmx_label, "{:,} ({:.2f}×)".format(tmx, ratio), "≤ %.1f×" % TARGET_TMX_PARSE_RATIO,
                     verdict(ratio, TARGET_TMX_PARSE_RATIO)))
    return rows


def at_least(value, bound):
    if value is None or math.isnan(value):
        return "no data"
    return "pass" if value >= bound else "FAIL"


def percent(share):
    return "%.1f %%" % (100.0 * share)


def computer_rows(out):
    """Whole matches in the match runner, the computer's thinking per step, and each pairing of
    strengths over the benchmark's fixed seeds."""
    results = benchmark_results(out, "match_runner_benchmark")
    if results is None:
        return [("Computer player and match runner", "did not run", "", "no data")]
    rows = []
    for result in results:
        name = result["name"]
        factor = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[result["time_unit"]]
        if name.startswith("BM_WholeMatchHardAgainstNormal"):
            match_ms = result["cpu_time"] * factor
            rows.append(("Match runner: a whole match, Hard against Normal (CPU)", "%.1f ms" % match_ms,
                         "≤ %d ms" % TARGET_MATCH_MS, verdict(match_ms, TARGET_MATCH_MS)))
            rows.append(("  simulated steps per second of CPU, thinking included", "%.0f" % result["steps_per_s"],
                         "", ""))
        elif name.startswith("BM_WholeMatchReplayed"):
            rows.append(("Match runner: the same match replayed from the held actions (CPU)",
                         "%.1f ms, %.0f steps per second" % (result["cpu_time"] * factor, result["steps_per_s"]),
                         "", ""))
        elif name.startswith("BM_ComputerThinkingPerStep"):
            longest = result["think_max_us"] / 1000.0
            rows.append(("Computer's thinking in one step, longest (mean)",
                         "%.3f ms (%.3f ms)" % (longest, result["think_mean_us"] / 1000.0),
                         "≤ %.0f ms" % TARGET_THINK_MS, verdict(longest, TARGET_THINK_MS)))
        elif name.startswith("BM_Strengths"):
            first, second = result.get("label", "? against ?").split(" against ")
            rows.append(("%s against %s, 200 seeds: %s wins" % (first, second, first),
                         "%s (%s wins %s, draws %s)" % (percent(result["first_wins"]), second,
                                                         percent(result["second_wins"]), percent(result["draws"])),
                         "≥ %s" % percent(TARGET_STRONGER_WINS),
                         at_least(result["first_wins"], TARGET_STRONGER_WINS)))
            for strength, side in ((first, "first"), (second, "second")):
                target, bound = "", None
                if strength == "Hard":
                    target, bound = "≥ %s" % percent(TARGET_HARD_SCORES), TARGET_HARD_SCORES
                elif strength == "Easy":
                    target, bound = "≥ %s" % percent(TARGET_EASY_SCORES), TARGET_EASY_SCORES
                scoring = result[side + "_scores_where_possible"]
                rows.append(("  %s scores where a scoring throw exists (points per throw)" % strength,
                             "%s (%.2f)" % (percent(scoring), result[side + "_points_per_throw"]), target,
                             at_least(scoring, bound) if bound is not None else ""))
            rows.append(("  throws per match", "%.1f" % result["throws_per_match"], "", ""))
    return rows


def scope_ns(out, name):
    """Median and range, in ns, of the repeated runs of one ProfileScope benchmark."""
    path = os.path.join(out, "profiler_benchmark.json")
    runs = []
    try:
        with open(path) as file:
            for result in json.load(file)["benchmarks"]:
                if (result.get("run_name", result["name"]) == name and result.get("run_type") != "aggregate"
                        and not result.get("error_occurred")):
                    factor = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[result["time_unit"]]
                    runs.append(result["cpu_time"] * factor)
    except (OSError, ValueError, KeyError):
        pass
    if not runs:
        return float("nan"), ""
    spread = " (median of %d runs, %.0f to %.0f)" % (len(runs), min(runs), max(runs)) if len(runs) > 1 else ""
    return median(runs), spread


def build_table(out, rounds, online_rounds=0):
    games = [GameRound(out, number) for number in range(1, rounds + 1)]
    floors = [read_floor(os.path.join(out, "floor-%d.txt" % number)) for number in range(1, rounds + 1)]

    game_frames = [[event["dur"] for event in game.frames()] for game in games]
    all_game = [value for frames in game_frames for value in frames]
    all_floor = [value for frames in floors for value in frames]
    if not all_game or not all_floor:
        sys.exit("no frames measured: game %d, floor %d" % (len(all_game), len(all_floor)))

    game_median = median(all_game)
    floor_median = median(all_floor)
    ratio = game_median / floor_median

    def per_round(lists):
        return ", ".join("%.1f" % (median(values) / 1000.0) for values in lists)

    rows = []
    rows.append(("Frame, match: median (p99)", "%s (p99 %s); per round %s ms; %d frames"
                 % (ms(game_median), ms(percentile(all_game, 0.99)), per_round(game_frames), len(all_game)),
                 "", ""))
    rows.append(("Frame, floor: median (p99)", "%s (p99 %s); per round %s ms; %d frames"
                 % (ms(floor_median), ms(percentile(all_floor, 0.99)), per_round(floors), len(all_floor)),
                 "", ""))
    paired = ", ".join("%.2f" % (median(game) / median(floor)) for game, floor in zip(game_frames, floors))
    rows.append(("Frame ratio match ÷ floor (medians of all rounds)", "%.2f (round by round: %s)" % (ratio, paired),
                 "≤ %.1f" % TARGET_FRAME_RATIO, verdict(ratio, TARGET_FRAME_RATIO)))

    for name in ["Process Events", "kestrel::Game::update", "kestrel::MainState::draw", "kestrel::Game::draw"]:
        values = [event["dur"] for game in games for event in game.match_events(name)]
        rows.append(("%s median (match)" % name, "%.0f µs" % median(values), "", ""))

    update = [event["dur"] for game in games for event in game.match_events("kestrel::MainState::update")]
    update_median = median(update)
    rows.append(("kestrel::MainState::update median (match)", "%.0f µs" % update_median,
                 "≤ %d µs" % TARGET_UPDATE_US, verdict(update_median, TARGET_UPDATE_US)))

    sums = [value for game in games for value in game.layer_sums()]
    rows.append(("Draw submission: four layers per frame, median", "%.0f µs" % median(sums),
                 "off-view tiles not submitted", ""))
    for layer in LAYERS:
        values = [event["dur"] for game in games for event in game.match_events(layer)]
        rows.append(("  layer \"%s\" median" % layer, "%.0f µs" % median(values), "", ""))

    def load_figure(label, name, bound_ms, source):
        values = []
        for game in games:
            found = durations(game.startup if source == "startup" else game.runtime, name)
            if found:
                values.append(found[0])
        value = median(values) / 1000.0 if values else float("nan")
        shown = "%.1f ms (runs: %s)" % (value, ", ".join("%.1f" % (v / 1000.0) for v in values))
        if bound_ms is None:
            rows.append((label, shown, "", ""))
        else:
            rows.append((label, shown, "≤ %d ms" % bound_ms, verdict(value, bound_ms)))

    load_figure("kestrel::Game::init", "kestrel::Game::init", TARGET_GAME_INIT_MS, "startup")
    load_figure("kestrel::MenuState::init (first menu)", "kestrel::MenuState::init", TARGET_MENU_INIT_MS,
                "runtime")
    # The menu's pictures stream into their textures at its first draw: the frame that builds the
    # menu and draws it first is what the player waits for.
    first_frames = []
    for game in games:
        inits = [event for event in game.runtime if event["name"] == "kestrel::MenuState::init"]
        if inits:
            init = min(inits, key=lambda event: event["ts"])
            end = init["ts"] + init["dur"]
            first_frames += [event["dur"] for event in game.runtime if event["name"] == "Frame"
                             and event["ts"] <= init["ts"] and end <= event["ts"] + event["dur"]]
    if first_frames:
        shown = "%.1f ms (runs: %s)" % (median(first_frames) / 1000.0,
                                         ", ".join("%.1f" % (v / 1000.0) for v in first_frames))
        rows.append(("  the frame that builds and first draws the menu", shown, "", ""))
    load_figure("kestrel::MainState::init", "kestrel::MainState::init", None, "runtime")
    load_figure("Load Tile Map", "Load Tile Map", TARGET_LOAD_MAP_MS, "runtime")
    rows.extend(tsx_load_rows(out))
    loads = []
    for number in range(1, rounds + 1):
        with open(os.path.join(out, "floor-%d.stdout" % number)) as file:
            loads += [int(value) for value in re.findall(r"SCREENSHOT_LOAD_US: (\d+)", file.read())]
    if loads:
        rows.append(("  yardstick: one 1920x1080 PNG read and uploaded (floor program)",
                     "%.1f ms" % (median(loads) / 1000.0), "", ""))

    rss = [game.peak_rss_kb for game in games if game.peak_rss_kb is not None]
    peak_mb = megabytes(max(rss)) if rss else float("nan")
    rows.append(("Peak resident set of the game, start-up to end of match", "%.0f MB (runs: %s)"
                 % (peak_mb, ", ".join("%.0f" % megabytes(kb) for kb in rss)),
                 "≤ %d MB" % TARGET_PEAK_RSS_MB, verdict(peak_mb, TARGET_PEAK_RSS_MB)))
    sampled = [kb for game in games for kb in game.match_rss_kb]
    if sampled:
        rows.append(("  resident set sampled during the match, largest", "%.0f MB" % megabytes(max(sampled)),
                     "", ""))
    floor_rss = [kb for kb in (peak_rss_kb(os.path.join(out, "floor-%d.time" % n)) for n in range(1, rounds + 1))
                 if kb is not None]
    if floor_rss:
        rows.append(("  floor program's peak (window, GL, one full-screen texture)",
                     "%.0f MB" % megabytes(max(floor_rss)), "", ""))

    for label, name in [("ProfileScope, trace open", "BM_ProfileScopeTraceOpen"),
                        ("ProfileScope, trace open, long name", "BM_ProfileScopeTraceOpenLongName")]:
        value, spread = scope_ns(out, name)
        rows.append((label, "%.0f ns%s" % (value, spread), "≤ %d ns" % TARGET_SCOPE_NS,
                     verdict(value, TARGET_SCOPE_NS)))
    value, spread = scope_ns(out, "BM_ProfileScopeNoTrace")
    rows.append(("ProfileScope, no trace open", "%.0f ns%s" % (value, spread), "", ""))
    value, spread = scope_ns(out, "BM_SteadyClockTwice")
    rows.append(("  yardstick: two steady-clock readings", "%.0f ns%s" % (value, spread), "", ""))

    rows.extend(online_rows(out))
    if online_rounds:
        rows.extend(online_frame_rows(out, online_rounds))
    rows.extend(parse_instruction_rows(out))
    rows.extend(computer_rows(out))
    rows.extend(row for row in benchmark_rows(out)
                if not row[0].startswith(("profiler:", "online:", "match_runner:")))
    return rows, all_game, all_floor


def markdown(rows):
    lines = ["| Figure | Measured | Target | Verdict |", "|---|---|---|---|"]
    for row in rows:
        lines.append("| " + " | ".join(cell.replace("|", "\\|") for cell in row) + " |")
    return "\n".join(lines)


def write_histogram(path, game, floor):
    """Share of frames per millisecond bin up to the 99th percentile of both, for gnuplot; the slowest
    frames pile up in the last bin."""
    width = 1000
    top = percentile(game + floor, 0.99)
    bins = int(top // width) + 2
    game_counts = [0] * bins
    floor_counts = [0] * bins
    for value in game:
        game_counts[min(int(value // width), bins - 1)] += 1
    for value in floor:
        floor_counts[min(int(value // width), bins - 1)] += 1
    with open(path, "w") as file:
        file.write("# frame time ms (bin start), match %, floor %\n")
        for index in range(bins):
            file.write("%.2f %.3f %.3f\n" % (index * width / 1000.0, 100.0 * game_counts[index] / len(game),
                                             100.0 * floor_counts[index] / len(floor)))
    return median(game) / 1000.0, median(floor) / 1000.0


def update_docs(document, section):
    with open(document) as file:
        text = file.read()
    begin, end = "<!-- bench/run: begin -->", "<!-- bench/run: end -->"
    if begin not in text or end not in text:
        sys.exit("%s lacks the markers %s and %s" % (document, begin, end))
    before = text.split(begin)[0]
    after = text.split(end)[1]
    with open(document, "w") as file:
        file.write(before + begin + "\n" + section + "\n" + end + after)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("rounds", type=int)
    parser.add_argument("--online-rounds", type=int, default=0, help="rounds of online visits to the host")
    parser.add_argument("--header", default="", help="lines printed above the table")
    parser.add_argument("--histogram", help="where to write the frame-time histogram data")
    parser.add_argument("--update-docs", help="BENCHMARKS.md whose table section is rewritten")
    arguments = parser.parse_args()

    rows, game, floor = build_table(arguments.out, arguments.rounds, arguments.online_rounds)
    section = (arguments.header + "\n\n" if arguments.header else "") + markdown(rows)
    print(section)
    if arguments.histogram:
        game_median, floor_median = write_histogram(arguments.histogram, game, floor)
        with open(arguments.histogram + ".medians", "w") as file:
            file.write("%.3f %.3f\n" % (game_median, floor_median))
    if arguments.update_docs:
        update_docs(arguments.update_docs, section)


if __name__ == "__main__":
    main()
