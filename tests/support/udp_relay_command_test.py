#!/usr/bin/env python3
"""The command-line relay as an end-to-end script drives it: refused arguments, a relayed exchange,
a timed cut, and the counters it prints when it is stopped."""
import re
import signal
import socket
import subprocess
import sys

RELAY = sys.argv[1]
USAGE = ("usage: udp_relay --listen PORT --to PORT [--delay-ms N] [--jitter-ms N] "
         "[--loss-percent P] [--seed S] [--cut-after-s T]\n")
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def loopback_socket():
    handle = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    handle.bind(("127.0.0.1", 0))
    handle.settimeout(5)
    return handle


def refuses(arguments):
    result = subprocess.run([RELAY] + arguments, capture_output=True, text=True, timeout=10)
    check(result.returncode == 2, f"{arguments}: exit {result.returncode}, expected 2")
    check(result.stderr == USAGE, f"{arguments}: stderr {result.stderr!r}")
    check(result.stdout == "", f"{arguments}: stdout {result.stdout!r}")


def start(arguments):
    process = subprocess.Popen([RELAY] + arguments, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    line = process.stdout.readline()
    match = re.fullmatch(r"relay listening on (\d+)\n", line)
    if not match:
        process.kill()
        sys.exit(f"FAIL: first line {line!r}")
    return process, int(match.group(1))


def stop(process, signal_number):
    process.send_signal(signal_number)
    out, err = process.communicate(timeout=10)
    check(process.returncode == 0, f"exit {process.returncode} after signal {signal_number}")
    check(err == "", f"stderr {err!r}")
    return out


def counters(out, direction):
    match = re.search(rf"^relay to {direction}: (.*)$", out, re.MULTILINE)
    if not match:
        failures.append(f"no counters for {direction} in {out!r}")
        return {}
    return {name: int(value) for name, value in re.findall(r"(\w+)=(\d+)", match.group(1))}


for arguments in ([], ["--listen", "0"], ["--to", "9"], ["--listen", "0", "--to", "0"],
                  ["--listen", "70000", "--to", "9"], ["--listen", "0", "--to", "9", "--delay-ms", "-5"],
                  ["--listen", "0", "--to", "9", "--loss-percent", "101"],
                  ["--listen", "0", "--to", "9", "--seed"], ["--listen", "0", "--to", "9", "--speed", "1"],
                  ["--listen", "x", "--to", "9"], ["--listen", "0", "--to", "9", "--cut-after-s", "nan"]):
    refuses(arguments)

# A delayed exchange both ways, stopped with SIGTERM.
host, guest = loopback_socket(), loopback_socket()
process, port = start(["--listen", "0", "--to", str(host.getsockname()[1]), "--delay-ms", "20", "--seed", "3"])
for index in range(10):
    guest.sendto(b"guest %d" % index, ("127.0.0.1", port))
for index in range(10):
    data, relay_address = host.recvfrom(65536)
    check(data == b"guest %d" % index, f"host received {data!r}")
    host.sendto(b"host %d" % index, relay_address)
for index in range(10):
    data, address = guest.recvfrom(65536)
    check(data == b"host %d" % index and address[1] == port, f"guest received {data!r} from {address}")
out = stop(process, signal.SIGTERM)
check(len(out.splitlines()) == 2, f"stdout after the first line {out!r}")
for direction, size in (("target", 7), ("client", 6)):
    seen = counters(out, direction)
    check(seen.get("forwarded") == 10 and seen.get("forwarded_bytes") == 10 * size and seen.get("dropped") == 0,
          f"to {direction}: {seen}")

# A cut after a moment, stopped with SIGINT.
process, port = start(["--listen", "0", "--to", str(host.getsockname()[1]), "--cut-after-s", "0.2"])
guest.sendto(b"before", ("127.0.0.1", port))
check(host.recvfrom(65536)[0] == b"before", "nothing passed before the cut")
check(process.stdout.readline() == "relay cut\n", "no line for the cut")
guest.sendto(b"after", ("127.0.0.1", port))
host.settimeout(0.3)
try:
    host.recvfrom(65536)
    failures.append("a datagram passed the cut")
except socket.timeout:
    pass
seen = counters(stop(process, signal.SIGINT), "target")
check(seen.get("forwarded") == 1 and seen.get("cut") == 1 and seen.get("dropped") == 1, f"after the cut: {seen}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
