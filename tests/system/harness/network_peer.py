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
import time
from pathlib import Path

PEER = "192.0.2.53"  # The build's default resolver, which is the router too.
BEHIND_ROUTER = "198.51.100.80"  # The web server, on another network.
PREFIX = 24
LEASES = ("192.0.2.100", "192.0.2.150")

_TUNSETIFF = 0x400454CA
IFF_TUN, IFF_TAP, _IFF_NO_PI = 0x0001, 0x0002, 0x1000
MAX_FRAME = 65536
_LENGTH = struct.Struct(">I")  # Before each frame on the socket pair.
_START_PATIENCE = 30  # Seconds for the servers to bind their ports on a loaded machine.
_TCP_LISTEN = "0A"
DHCP_SERVER_PORT, DNS_PORT, HTTP_PORT = 67, 53, 80
# Ties a server's life to the program that started it.
DYING = ["setpriv", "--pdeathsig", "KILL"]


class NamespacePeer:
    """Runs `program` in a network namespace of its own, given the file number of its end of the socket pair and
    then `arguments`, and returns once it prints "ready". `backend` and `pass_fds` go to Machine."""

    def __init__(self, folder, program, arguments, what):
        self.folder = Path(folder)
        self.folder.mkdir(parents=True, exist_ok=True)
        self._ours, theirs = socket.socketpair(socket.AF_UNIX, socket.SOCK_STREAM)
        self.log_path = self.folder / "peer.log"
        with theirs, open(self.log_path, "w") as log:
            self._process = subprocess.Popen(
                [*DYING, "unshare", "--user", "--map-root-user", "--net", "--kill-child",
                 sys.executable, program, str(theirs.fileno()), *arguments],
                pass_fds=[theirs.fileno()], stdout=subprocess.PIPE, stderr=log, text=True)
        ready = self._process.stdout.readline()
        if ready.strip() != "ready":
            self.close()
            raise RuntimeError(f"the {what} did not start: {self.log_path.read_text()}")
        self.backend = f"socket,fd={self._ours.fileno()}"
        self.pass_fds = [self._ours.fileno()]

    @property
    def log(self):
        return self.log_path.read_text(errors="replace")

    def close(self):
        self._process.kill()
        self._process.wait()
        self._ours.close()


class NetworkPeer(NamespacePeer):
    """Starts the servers. `names` maps host names to aliases (CNAME) or to addresses."""

    def __init__(self, folder, www, names):
        super().__init__(folder, __file__, [str(www), str(folder), *dns_names(names)], "network peer")


def split_frames(data):
    """The whole frames at the start of `data`, each behind its length, and what follows them."""
    frames = []
    while len(data) >= _LENGTH.size and len(data) >= _LENGTH.size + _LENGTH.unpack_from(data)[0]:
        end = _LENGTH.size + _LENGTH.unpack_from(data)[0]
        frames.append(data[_LENGTH.size:end])
        data = data[end:]
    return frames, data


def framed(frame):
    return _LENGTH.pack(len(frame)) + frame


class FrameStream:
    """The peer's end of the socket pair, which select() can wait on."""

    def __init__(self, fd):
        self._socket = socket.socket(fileno=fd)
        self._pending = b""

    def fileno(self):
        return self._socket.fileno()

    def send(self, frame):
        self._socket.sendall(framed(frame))

    def receive(self):
        """The frames that are now whole, or None once the machine has gone."""
        data = self._socket.recv(MAX_FRAME)
        if not data:
            return None
        frames, self._pending = split_frames(self._pending + data)
        return frames


def dns_names(names):
    """dnsmasq's arguments for host names that are aliases (CNAME) or have addresses."""
    return [f"--{'cname' if not target[0].isdigit() else 'host-record'}={host},{target}"
            for host, target in names.items()]


def open_tunnel(name, kind):
    """A TUN or TAP device of this namespace, by IFF_TUN or IFF_TAP, without packet information."""
    device = os.open("/dev/net/tun", os.O_RDWR)
    fcntl.ioctl(device, _TUNSETIFF, struct.pack("16sH", name.encode(), kind | _IFF_NO_PI))
    return device


def start_web_server(www):
    """Brings up the loopback with the web server's address behind the router, and serves `www` there."""
    run("ip", "link", "set", "lo", "up")
    run("ip", "address", "add", f"{BEHIND_ROUTER}/32", "dev", "lo")
    subprocess.Popen([*DYING, sys.executable, "-m", "http.server", "--bind", BEHIND_ROUTER, "--protocol", "HTTP/1.1",
                      "--directory", www, str(HTTP_PORT)], stdout=sys.stderr)


def run(*command):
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
    tap = open_tunnel("tap0", IFF_TAP)
    run("ip", "address", "add", f"{PEER}/{PREFIX}", "dev", "tap0")
    run("ip", "link", "set", "tap0", "up")
    subprocess.Popen([*DYING, "dnsmasq", "--no-daemon", "--conf-file=/dev/null",
                      "--interface=tap0", "--bind-interfaces", "--no-resolv", "--no-hosts", "--log-queries",
                      "--log-dhcp", "--log-facility=-", "--no-ping", f"--dhcp-leasefile={folder}/leases",
                      "--pid-file",
                      f"--dhcp-range={LEASES[0]},{LEASES[1]},255.255.255.0,1h", f"--dhcp-option=option:router,{PEER}",
                      *dns_arguments])
    start_web_server(www)
    wait_until_bound({DHCP_SERVER_PORT, DNS_PORT}, {HTTP_PORT})
    frames = FrameStream(frames_fd)
    print("ready", flush=True)
    while True:
        readable, _, _ = select.select([tap, frames], [], [])
        if tap in readable:
            frames.send(os.read(tap, MAX_FRAME))
        if frames in readable:
            received = frames.receive()
            if received is None:
                return
            for frame in received:
                os.write(tap, frame)


if __name__ == "__main__":
    _serve(int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:])
