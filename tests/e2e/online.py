#!/usr/bin/python3
"""Two games playing online on one machine, each on an Xvfb screen of its own.

    online.py GAME_BINARY SCENARIO

Scenarios:
    match        host and guest over 127.0.0.1 each replay a key script for their own player: both
                 print the same score lines and the same winner, and their runtime traces hold the
                 same number of steps.
    relay        the same match through a UDP relay that delays (50 ms each way), jitters and drops
                 5 % of the packets; then the relay cuts the link and both games end the match with a
                 message and are back at the menu.
    kill_guest   the guest is killed mid-match: the host says so within 5 s and is back at the menu.
    level_mismatch  the guest's level file differs: both refuse at the handshake, each with a message.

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


def start_pair(binary, work, assets, port, join_port=None, guest_assets=None, scripts=True):
    host = Game(binary, "host", work, assets)
    guest = Game(binary, "guest", work, guest_assets or assets)
    host_args = ["--host", str(port)]
    guest_args = ["--join", "127.0.0.1:%d" % (join_port or port)]
    if scripts:
        host_args += ["--keys", os.path.join(HERE, "online_host.keys")]
        guest_args += ["--keys", os.path.join(HERE, "online_guest.keys")]
    host.start(*host_args)
    wait_until(lambda: host.has("Online: waiting for a player on port %d" % port), 20, "hosting line", [host])
    guest.start(*guest_args)
    return host, guest


def play_whole_match(host, guest):
    games = [host, guest]
    wait_until(lambda: host.has("Online: the match starts") and guest.has("Online: the match starts"), 20,
               "match start on both sides", games)
    wait_until(lambda: host.has("Winner:") and guest.has("Winner:"), 120, "winner on both sides", games)
    for prefix in ("player 1: ", "player 2: ", "Winner:"):
        if host.lines(prefix) != guest.lines(prefix):
            raise Failure("the games disagree on %r: host %s, guest %s" % (prefix, host.lines(prefix),
                                                                         guest.lines(prefix)))
    if host.lines("Winner:") != ["Winner: Player 1"]:
        raise Failure("the scripted match should end with player 1 winning once: %s" % host.lines("Winner:"))
    for game in games:
        if game.has("went out of step"):
            raise Failure("%s went out of step" % game.name)


def close_both_and_compare_steps(host, guest):
    for game in (host, guest):
        game.close()
    for game in (host, guest):
        game.wait_for_exit()
    steps = (host.step_count(), guest.step_count())
    if steps[0] != steps[1] or steps[0] < 1000:
        raise Failure("the traces hold different or too few steps: host %d, guest %d" % steps)
    print("both games ran %d steps" % steps[0])


def scenario_match(binary, work, assets):
    port = free_port()
    host, guest = start_pair(binary, work, assets, port)
    play_whole_match(host, guest)
    close_both_and_compare_steps(host, guest)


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
            if not game.back_at_menu_after_match():
                raise Failure("%s did not go back to the menu after the cut" % game.name)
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


SCENARIOS = {
    "match": scenario_match,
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
