"""Servers for a machine's network adapter, in a network namespace of their own that reaches nothing else.

The machine's frames travel over a socket pair (QEMU's "socket" backend: each frame behind its length, four bytes
big-endian) to a tap device in the namespace, where dnsmasq answers DHCP and DNS, and a stock HTTP server serves a
folder from another network, behind the router. Run as a program inside the namespace; `NetworkPeer` starts it there.
"""

import fcntl
import os
import select
import socket
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

PEER = "192.0.2.53"  # The build's default resolver, which is the router too.
BEHIND_ROUTER = "198.51.100.80"  # The web server, on another network.
PREFIX = 24
LEASES = ("192.0.2.100", "192.0.2.150")

_TUNSETIFF = 0x400454CA
_IFF_TAP, _IFF_NO_PI = 0x0002, 0x1000
_MAX_FRAME = 65536
_START_PATIENCE = 30  # Seconds for the servers to bind their ports on a loaded machine.
_TCP_LISTEN = "0A"
DHCP_SERVER_PORT, DNS_PORT, HTTP_PORT = 67, 53, 80


class NetworkPeer:
    """Starts the servers. `backend` and `pass_fds` go to Machine; `names` maps host names to aliases (CNAME) or
    to addresses."""

    def __init__(self, folder, www, names):
        self.folder = Path(folder)
        self.folder.mkdir(parents=True, exist_ok=True)
        self._ours, theirs = socket.socketpair(socket.AF_UNIX, socket.SOCK_STREAM)
        arguments = [f"--{'cname' if not name_or_address[0].isdigit() else 'host-record'}={host},{name_or_address}"
                     for host, name_or_address in names.items()]
        self.log_path = self.folder / "peer.log"
        with theirs, open(self.log_path, "w") as log:
            self._process = subprocess.Popen(
                ["setpriv", "--pdeathsig", "KILL", "unshare", "--user", "--map-root-user", "--net", "--kill-child",
                 sys.executable, __file__, str(theirs.fileno()), str(www), str(self.folder), *arguments],
                pass_fds=[theirs.fileno()], stdout=subprocess.PIPE, stderr=log, text=True)
        ready = self._process.stdout.readline()
        if ready.strip() != "ready":
            self.close()
            raise RuntimeError(f"the network peer did not start: {self.log_path.read_text()}")
        self.backend = f"socket,fd={self._ours.fileno()}"
        self.pass_fds = [self._ours.fileno()]

    @property
    def log(self):
        return self.log_path.read_text(errors="replace")

    def close(self):
        self._process.kill()
        self._process.wait()
        self._ours.close()


def _run(*command):
    subprocess.run(command, check=True)


def _bound_ports(table, state=None):
    """The local ports in one of this namespace's /proc/net socket tables, in the given state if any."""
    ports = set()
    for line in Path(f"/proc/net/{table}").read_text().splitlines()[1:]:
        fields = line.split()
        if state is None or fields[3] == state:
            ports.add(int(fields[1].rsplit(":", 1)[1], 16))
    return ports


def wait_until_bound(udp_ports, tcp_ports):
    """Returns once the servers listen, so that the machine's first DHCP discover or DNS query is not lost: the
    waits in the firmware are short."""
    deadline = time.monotonic() + _START_PATIENCE
    while not (udp_ports <= _bound_ports("udp") and tcp_ports <= _bound_ports("tcp", _TCP_LISTEN)):
        if time.monotonic() > deadline:
            raise RuntimeError("the servers did not bind their ports")
        time.sleep(0.05)


def _serve(frames_fd, www, folder, dns_arguments):
    tap = os.open("/dev/net/tun", os.O_RDWR)
    fcntl.ioctl(tap, _TUNSETIFF, struct.pack("16sH", b"tap0", _IFF_TAP | _IFF_NO_PI))
    _run("ip", "link", "set", "lo", "up")
    _run("ip", "address", "add", f"{BEHIND_ROUTER}/32", "dev", "lo")
    _run("ip", "address", "add", f"{PEER}/{PREFIX}", "dev", "tap0")
    _run("ip", "link", "set", "tap0", "up")
    dying = ["setpriv", "--pdeathsig", "KILL"]
    subprocess.Popen([*dying, "dnsmasq", "--no-daemon", "--conf-file=/dev/null",
                      "--interface=tap0", "--bind-interfaces", "--no-resolv", "--no-hosts", "--log-queries",
                      "--log-dhcp", "--log-facility=-", "--no-ping", f"--dhcp-leasefile={folder}/leases",
                      "--pid-file",
                      f"--dhcp-range={LEASES[0]},{LEASES[1]},255.255.255.0,1h", f"--dhcp-option=option:router,{PEER}",
                      *dns_arguments])
    subprocess.Popen([*dying, sys.executable, "-m", "http.server", "--bind", BEHIND_ROUTER, "--protocol", "HTTP/1.1",
                      "--directory", www, str(HTTP_PORT)], stdout=sys.stderr)
    wait_until_bound({DHCP_SERVER_PORT, DNS_PORT}, {HTTP_PORT})
    frames = socket.socket(fileno=frames_fd)
    print("ready", flush=True)
    pending = b""
    while True:
        readable, _, _ = select.select([tap, frames], [], [])
        if tap in readable:
            frame = os.read(tap, _MAX_FRAME)
            frames.sendall(struct.pack(">I", len(frame)) + frame)
        if frames in readable:
            data = frames.recv(_MAX_FRAME)
            if not data:
                return
            pending += data
            while len(pending) >= 4 and len(pending) >= 4 + struct.unpack(">I", pending[:4])[0]:
                size = struct.unpack(">I", pending[:4])[0]
                os.write(tap, pending[4:4 + size])
                pending = pending[4 + size:]


if __name__ == "__main__":
    _serve(int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:])
