#!/usr/bin/python3
"""Two games playing online on one machine, each on an Xvfb screen of its own.

    online.py GAME_BINARY SCENARIO

Scenarios:
    match        host and guest over 127.0.0.1 each replay a key script for their own player, twice on
                 one connection: in the first match the guest is stopped (SIGSTOP) for 3 s and then
                 resumed, a late player; from the end screen both press "Play again" and the second
                 match replays the scripts. Both print the same score lines and the same winner for
                 each match, and their runtime traces hold the same number of steps.
    relay        the same match through a UDP relay that delays (50 ms each way), jitters and drops
                 5 % of the packets; then the relay cuts the link and both games say so with a
                 message and stay on the match's end screen, the result standing.
    kill_guest   the guest is killed mid-match: the host says so within 5 s and is back at the menu.
    level_mismatch  the guest's level file differs: both refuse at the handshake, each with a message.
    two_builds   the host is GAME_BINARY, the guest the game in WOBBLETON_GUEST_BINARY, built otherwise
                 (tools/check-two-builds.sh builds one): they refuse each other at the handshake, each
                 saying so once, or play the scripted match alike, as in "match".
    hostile      a hosting game meets visitors of tests/support/hostile_peer: one that never says hello
                 (sent away after 3 s, and the host waits again), then one that floods pings during
                 its match (the match ends when it has not moved for the limit, shortened to 3 s),
                 then one that plays along; each ends with one message on the host, whose frames go
                 on all the while.

Exits 0 when the scenario held; otherwise prints what went wrong and both games' output.
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
STEP_SCOPE = "Lockstep Step"
MENU_SCOPE = "kestrel::MenuState::update"
# Every game started, so that a failure shows their output and nothing outlives the test.
STARTED_GAMES = []


class Failure(Exception):
    pass


def free_port():
    import socket
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Screen:
    """An Xvfb server on the first free display number from 90."""

    def __init__(self):
        self.process = None
        for number in range(90, 141):
            if os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
                continue
            process = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1920x1080x24", "-nolisten",
                                        "tcp", "-noreset"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(50):
                if process.poll() is not None:
                    break
                if subprocess.run(["xdpyinfo"], env=dict(os.environ, DISPLAY=":%d" % number),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
                    time.sleep(0.3)
                    if process.poll() is None:
                        self.process = process
                        self.display = ":%d" % number
                        return
                time.sleep(0.1)
            process.terminate()
            process.wait()
        raise Failure("could not start Xvfb")

    def stop(self):
        # Asked to end, Xvfb takes its lock file and socket with it; killed, it would leave them and
        # the display number would look taken to every later test.
        if self.process:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Game:
    """One game process in a folder of its own beside the assets."""

    def __init__(self, binary, name, work, assets):
        self.binary = binary
        self.name = name
        self.root = os.path.join(work, name)
        self.dir = os.path.join(self.root, "bin")
        os.makedirs(self.dir)
        os.symlink(assets, os.path.join(self.root, "assets"))
        config = os.path.join(self.root, "config")
        os.makedirs(os.path.join(config, "wobbleton"))
        with open(os.path.join(config, "wobbleton", "settings.ini"), "w") as settings:
            settings.write("window = fullscreen\nsound = on\n")
        self.env = dict(os.environ, ALSOFT_DRIVERS="null", XDG_CONFIG_HOME=config)
        self.screen = Screen()
        self.env["DISPLAY"] = self.screen.display
        self.process = None
        STARTED_GAMES.append(self)

    def start(self, *arguments):
        self.stdout = open(os.path.join(self.root, "stdout"), "w")
        self.stderr = open(os.path.join(self.root, "stderr"), "w")
        self.process = subprocess.Popen([self.binary, *arguments], cwd=self.dir, env=self.env, stdout=self.stdout,
                                        stderr=self.stderr)

    def output(self):
        with open(os.path.join(self.root, "stdout")) as stdout:
            return stdout.read()

    def lines(self, prefix):
        return [line for line in self.output().splitlines() if line.startswith(prefix)]

    def has(self, text):
        return text in self.output()

    def window(self):
        found = subprocess.run(["xdotool", "search", "--name", "^Wobbleton"], env=self.env, capture_output=True,
                               text=True).stdout.split()
        return found[0] if found else None

    def close(self):
        window = self.window()
        if not window:
            raise Failure("%s: no window to close" % self.name)
        subprocess.run(["/usr/bin/python3", os.path.join(HERE, "close_window.py"), window], env=self.env, check=True)

    def wait_for_exit(self, seconds=20):
        try:
            status = self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise Failure("%s did not exit within %d s of its close request" % (self.name, seconds))
        if status != 0:
            raise Failure("%s exited with status %d" % (self.name, status))

    def kill(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def trace_events(self):
        with open(os.path.join(self.dir, "runtime.json")) as trace:
            return json.load(trace)["traceEvents"]

    def step_count(self):
        return sum(1 for event in self.trace_events() if event["name"] == STEP_SCOPE)

    def back_at_menu_after_match(self):
        """The menu ran again after the last step of the match."""
        events = self.trace_events()
        last_step = max((event["ts"] for event in events if event["name"] == STEP_SCOPE), default=None)
        return last_step is not None and any(
            event["name"] == MENU_SCOPE and event["ts"] > last_step for event in events)

    def report(self):
        for stream in ("stdout", "stderr"):
            path = os.path.join(self.root, stream)
            if os.path.exists(path):
                with open(path) as text:
                    tail = text.read().splitlines()[-30:]
                print("--- %s %s ---" % (self.name, stream), file=sys.stderr)
                print("\n".join(tail), file=sys.stderr)

    def stop(self):
        self.kill()
        self.screen.stop()


def wait_until(condition, seconds, what, games):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        for game in games:
            if game.process.poll() is not None:
                raise Failure("%s ended while waiting for %s" % (game.name, what))
        time.sleep(0.1)
    raise Failure("no %s within %d s" % (what, seconds))


def start_pair(binary, work, assets, port, join_port=None, guest_assets=None, scripts=True, guest_binary=None):
    host = Game(binary, "host", work, assets)
    guest = Game(guest_binary or binary, "guest", work, guest_assets or assets)
    host_args = ["--host", str(port)]
    guest_args = ["--join", "127.0.0.1:%d" % (join_port or port)]
    if scripts:
        host_args += ["--keys", os.path.join(HERE, "online_host.keys")]
        guest_args += ["--keys", os.path.join(HERE, "online_guest.keys")]
    host.start(*host_args)
    wait_until(lambda: host.has("Online: waiting for a player on port %d" % port), 20, "hosting line", [host])
    guest.start(*guest_args)
    return host, guest


def play_whole_match(host, guest, number=1, during=None):
    """Match `number` on the connection, from its start to the winner on both sides; `during` runs once
    both games have their first chair."""
    games = [host, guest]
    started = "Online: the match starts"
    wait_until(lambda: len(host.lines(started)) >= number and len(guest.lines(started)) >= number, 20,
               "start of match %d on both sides" % number, games)
    if during:
        chair = "Spawning chair for Player"
        wait_until(lambda: len(host.lines(chair)) >= number and len(guest.lines(chair)) >= number, 30,
                   "first chair of match %d on both sides" % number, games)
        during()
    wait_until(lambda: len(host.lines("Winner:")) >= number and len(guest.lines("Winner:")) >= number, 120,
               "winner of match %d on both sides" % number, games)
    for prefix in ("player 1: ", "player 2: ", "Winner:"):
        if host.lines(prefix) != guest.lines(prefix):
            raise Failure("the games disagree on %r: host %s, guest %s" % (prefix, host.lines(prefix),
                                                                         guest.lines(prefix)))
    if host.lines("Winner:") != ["Winner: Player 1"] * number:
        raise Failure("the scripted matches should each end with player 1 winning once: %s"
                      % host.lines("Winner:"))
    for game in games:
        for trouble in ("went out of step", "has not answered", "has not moved", "the connection was lost"):
            if game.has(trouble):
                raise Failure("%s: %s" % (game.name, trouble))


def click_widget(game, name):
    """A left click on a widget of the gameplay screen: the game's window fills its 1920x1080 screen."""
    form = os.path.join(game.root, "assets", "gameplayGui.txt")
    x, y = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "widget_centre.py"), form, name],
                          capture_output=True, text=True, check=True).stdout.split()
    subprocess.run(["xdotool", "mousemove", x, y], env=game.env, check=True)
    time.sleep(0.1)
    subprocess.run(["xdotool", "click", "1"], env=game.env, check=True)


def close_both_and_compare_steps(host, guest, matches=1):
    for game in (host, guest):
        game.close()
    for game in (host, guest):
        game.wait_for_exit()
    steps = (host.step_count(), guest.step_count())
    if steps[0] != steps[1] or steps[0] < 1000 * matches:
        raise Failure("the traces hold different or too few steps: host %d, guest %d" % steps)
    print("both games ran %d steps" % steps[0])
    return steps[0]


def compare_with_sim(binary, game, steps):
    """wobbleton-sim plays the two scripts without a window: the same score and winner, as many steps."""
    sim = subprocess.run([os.path.join(os.path.dirname(binary), "wobbleton-sim"), "--p1-keys",
                          os.path.join(HERE, "online_host.keys"), "--p2-keys", os.path.join(HERE, "online_guest.keys"),
                          "--matches", "1"], cwd=game.dir, capture_output=True, text=True)
    if sim.returncode != 0:
        raise Failure("wobbleton-sim failed: %s" % sim.stderr)
    expected = "player 1: %s, player 2: %s, %s, %d steps" % (game.lines("player 1: ")[-1][len("player 1: "):],
                                                              game.lines("player 2: ")[-1][len("player 2: "):],
                                                              game.lines("Winner:")[-1], steps)
    if expected not in sim.stdout.splitlines()[0]:
        raise Failure("wobbleton-sim ended the match otherwise: %r, the games %r" % (sim.stdout, expected))
    print("wobbleton-sim: %s" % sim.stdout.splitlines()[0])


def stop_guest_a_while(guest, seconds=3):
    """A late player: the guest's process stands still, then goes on where it was."""
    time.sleep(1)
    guest.process.send_signal(signal.SIGSTOP)
    time.sleep(seconds)
    guest.process.send_signal(signal.SIGCONT)
    print("the guest stood still for %d s" % seconds)


def scenario_match(binary, work, assets):
    began = time.monotonic()
    port = free_port()
    host, guest = start_pair(binary, work, assets, port)
    play_whole_match(host, guest, 1, during=lambda: stop_guest_a_while(guest))
    first_done = time.monotonic()
    print("first match, with the late player, over after %.1f s" % (first_done - began))
    time.sleep(1)
    for game in (host, guest):
        click_widget(game, "PlayAgainBtn")
    play_whole_match(host, guest, 2)
    print("second match over %.1f s later" % (time.monotonic() - first_done))
    close_both_and_compare_steps(host, guest, matches=2)


def relay_binary(binary):
    found = os.environ.get("WOBBLETON_UDP_RELAY") or os.path.join(os.path.dirname(binary), "udp_relay")
    if not os.path.exists(found):
        raise Failure("no udp_relay at %s (set WOBBLETON_UDP_RELAY)" % found)
    return found


def scenario_relay(binary, work, assets):
    port = free_port()
    relay_port = free_port()
    relay_out = open(os.path.join(work, "relay.out"), "w")
    relay = subprocess.Popen([relay_binary(binary), "--listen", str(relay_port), "--to", str(port), "--delay-ms",
                              "50", "--jitter-ms", "10", "--loss-percent", "5", "--seed", "7"], stdout=relay_out,
                             stderr=subprocess.STDOUT)
    try:
        deadline = time.monotonic() + 10
        while "relay listening" not in open(os.path.join(work, "relay.out")).read():
            if time.monotonic() > deadline or relay.poll() is not None:
                raise Failure("the relay did not start")
            time.sleep(0.1)
        host, guest = start_pair(binary, work, assets, port, join_port=relay_port)
        games = (host, guest)
        play_whole_match(host, guest)
        print(host.lines("Online: the match starts")[0])
        # The cut: nothing passes any more, and each side hears the silence.
        relay.send_signal(signal.SIGUSR1)
        cut_at = time.monotonic()
        silent = "Online: the other player has not answered for 5 seconds"
        wait_until(lambda: host.has(silent) and guest.has(silent), 12, "silence noticed on both sides", games)
        print("both sides ended the match %.1f s after the cut" % (time.monotonic() - cut_at))
        time.sleep(1)
        close_both_and_compare_steps(host, guest)
        for game in games:
            if game.back_at_menu_after_match():
                raise Failure("%s left the end screen of an agreed match after the cut" % game.name)
    finally:
        relay.send_signal(signal.SIGTERM)
        relay.wait(timeout=10)
        relay_out.close()
        print(open(os.path.join(work, "relay.out")).read().strip())


def scenario_kill_guest(binary, work, assets):
    port = free_port()
    host, guest = start_pair(binary, work, assets, port)
    games = (host, guest)
    wait_until(lambda: host.has("Spawning chair for Player") and guest.has("Spawning chair for Player"), 30,
               "match on both sides", games)
    time.sleep(1)
    guest.kill()
    killed_at = time.monotonic()
    silent = "Online: the other player has not answered for 5 seconds"
    wait_until(lambda: host.has(silent), 8, "the host noticing the guest is gone", [host])
    noticed = time.monotonic() - killed_at
    if noticed > 6.5:
        raise Failure("the host took %.1f s to notice" % noticed)
    print("the host noticed after %.1f s" % noticed)
    time.sleep(1)
    host.close()
    host.wait_for_exit()
    if not host.back_at_menu_after_match():
        raise Failure("the host did not go back to the menu")


def scenario_level_mismatch(binary, work, assets):
    # The guest's level differs by one byte at its end: a designer's unsaved tweak.
    changed = os.path.join(work, "changed-assets")
    shutil.copytree(assets, changed, symlinks=True)
    level = os.path.join(changed, "levels", "game_tilemap.tmj")
    with open(level, "a") as text:
        text.write("\n")
    port = free_port()
    host, guest = start_pair(binary, work, assets, port, guest_assets=changed, scripts=False)
    games = (host, guest)
    refused = "Online: the other game's level or gameplay screen differs from this one's"
    wait_until(lambda: host.has(refused) and guest.has(refused), 15, "refusal on both sides", games)
    for game in games:
        if game.has("the match starts"):
            raise Failure("%s started a match" % game.name)
        if game.output().count(refused) != 1:
            raise Failure("%s said it more than once" % game.name)
    time.sleep(0.5)
    for game in games:
        game.close()
        game.wait_for_exit()


def scenario_two_builds(binary, work, assets):
    other = os.environ.get("WOBBLETON_GUEST_BINARY")
    if not other or not os.path.exists(other):
        raise Failure("set WOBBLETON_GUEST_BINARY to the other build's game")
    port = free_port()
    host, guest = start_pair(binary, work, assets, port, guest_binary=os.path.realpath(other))
    games = (host, guest)
    refused = "Online: the other game computes differently: a different build"
    started = "Online: the match starts"
    wait_until(lambda: all(game.has(refused) or game.has(started) for game in games), 30,
               "a refusal or a start on both sides", games)
    if any(game.has(refused) for game in games):
        time.sleep(1)
        for game in games:
            if game.output().count(refused) != 1 or game.has(started):
                raise Failure("%s did not refuse exactly once, or started a match" % game.name)
        print("the two builds refused each other at the handshake")
        for game in games:
            game.close()
            game.wait_for_exit()
        return
    play_whole_match(host, guest)
    close_both_and_compare_steps(host, guest)
    print("the two builds played the same match: %s" % host.lines("Winner:")[0])


def hostile_binary(binary):
    found = os.environ.get("WOBBLETON_HOSTILE_PEER") or os.path.join(os.path.dirname(binary), "hostile_peer")
    if not os.path.exists(found):
        raise Failure("no hostile_peer at %s (set WOBBLETON_HOSTILE_PEER)" % found)
    return found


def visit(binary, port, kind, seconds, work):
    """Runs one hostile visitor to its end and returns what it printed."""
    began = time.monotonic()
    done = subprocess.run([hostile_binary(binary), "--port", str(port), "--kind", kind, "--seconds", str(seconds)],
                          capture_output=True, text=True, timeout=seconds + 10)
    print("%s: %.1f s; %s" % (kind, time.monotonic() - began, done.stdout.strip().splitlines()[-1]))
    return done.stdout


def frame_gaps(game, since_us):
    """The longest time between the ends of two frames of the game after since_us, in seconds."""
    ends = sorted(event["ts"] + event["dur"] for event in game.trace_events() if event["name"] == "Frame")
    ends = [end for end in ends if end >= since_us]
    return max((b - a for a, b in zip(ends, ends[1:])), default=float("inf")) / 1e6


def scenario_hostile(binary, work, assets):
    port = free_port()
    host = Game(binary, "host", work, assets)
    host.env["WOBBLETON_STALL_LIMIT_MS"] = "3000"
    host.start("--host", str(port))
    wait_until(lambda: host.has("Online: waiting for a player on port %d" % port), 20, "hosting line", [host])

    cases = [("never_hello", "Online: the other game did not say hello within 3 seconds"),
             ("flood_pings", "Online: the match has not moved for 3 seconds")]
    for kind, message in cases:
        said = visit(binary, port, kind, 10, work)
        if "sent away" not in said:
            raise Failure("the %s visitor was not sent away: %s" % (kind, said.strip()))
        wait_until(lambda: host.has(message), 5, "the host's message for %s" % kind, [host])
        if host.output().count(message) != 1:
            raise Failure("the host said %r %d times" % (message, host.output().count(message)))
    waiting = "Online: waiting for a player on port %d" % port
    if len(host.lines(waiting)) != 2:
        raise Failure("the host should have waited again after the silent visitor: %s" % host.lines(waiting))
    time.sleep(1)
    host.close()
    host.wait_for_exit()
    # The flood began with its match: the frames went on through it.
    steps = [event["ts"] for event in host.trace_events() if event["name"] == "Lockstep Step"]
    if not steps:
        raise Failure("the flooding visitor's match did not start")
    gap = frame_gaps(host, min(steps))
    print("longest time between two frames of the host from its match on: %.2f s" % gap)
    if gap > 1.0:
        raise Failure("the host's frames stopped for %.2f s" % gap)


SCENARIOS = {
    "match": scenario_match,
    "two_builds": scenario_two_builds,
    "hostile": scenario_hostile,
    "relay": scenario_relay,
    "kill_guest": scenario_kill_guest,
    "level_mismatch": scenario_level_mismatch,
}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in SCENARIOS:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    binary = os.path.realpath(sys.argv[1])
    assets = os.path.realpath(os.path.join(os.path.dirname(binary), "..", "assets"))
    work = tempfile.mkdtemp()
    try:
        SCENARIOS[sys.argv[2]](binary, work, assets)
        print("ok")
        return 0
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        for game in STARTED_GAMES:
            game.report()
        return 1
    finally:
        for game in STARTED_GAMES:
            game.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
