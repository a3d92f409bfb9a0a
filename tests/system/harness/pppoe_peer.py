"""A PPPoE access concentrator in a network namespace of its own that reaches nothing else, which carries the
session's IPv4 to real servers there: dnsmasq answers DNS at the resolver that IPCP hands out, and a stock HTTP
server serves a folder from another network.

The machine's frames travel over a socket pair (QEMU's "socket" backend: each frame behind its length, four bytes
big-endian). The concentrator unwraps the session's IPv4 into a TUN device and wraps what comes back, so no IP
reaches the machine outside a session frame. Every frame that passes is kept, for tshark. Run as a program inside
the namespace; `PppoePeer` starts it there.
"""

import fcntl
import json
import os
import select
import socket
import struct
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import concentrator as ppp  # noqa: E402
from harness.network_peer import BEHIND_ROUTER, DNS_PORT, HTTP_PORT, PEER as RESOLVER, wait_until_bound  # noqa: E402

_TUNSETIFF = 0x400454CA
_IFF_TUN, _IFF_NO_PI = 0x0001, 0x1000
_MAX_FRAME = 65536
_SESSION_MTU = 1492
# How much of a download passes before a "stall" or a "cut" of the server's answer.
_PASSED_BEFORE_FAULT = 200_000
_DNS_PORT, _HTTP_PORT = 53, 80


class PppoePeer:
    """Starts the concentrator and the servers. `backend` and `pass_fds` go to Machine; `names` maps host names to
    aliases (CNAME) or addresses; it ignores the first `deaf_padis` PADIs. `faults` are the concentrator's, and
    also: "silent_dns" drops the queries, "stall" and "cut" end the server's answer midway, silently or with a
    reset."""

    def __init__(self, folder, www, names, authentication, faults=None, deaf_padis=0):
        self.folder = Path(folder)
        self.folder.mkdir(parents=True, exist_ok=True)
        self.frames_path = self.folder / "frames"
        self._ours, theirs = socket.socketpair(socket.AF_UNIX, socket.SOCK_STREAM)
        script = {"authentication": authentication, "faults": faults or {}, "deaf_padis": deaf_padis,
                  "names": names}
        self.log_path = self.folder / "peer.log"
        with theirs, open(self.log_path, "w") as log:
            self._process = subprocess.Popen(
                ["setpriv", "--pdeathsig", "KILL", "unshare", "--user", "--map-root-user", "--net", "--kill-child",
                 sys.executable, __file__, str(theirs.fileno()), str(www), str(self.folder), json.dumps(script)],
                pass_fds=[theirs.fileno()], stdout=subprocess.PIPE, stderr=log, text=True)
        ready = self._process.stdout.readline()
        if ready.strip() != "ready":
            self.close()
            raise RuntimeError(f"the PPPoE peer did not start: {self.log_path.read_text()}")
        self.backend = f"socket,fd={self._ours.fileno()}"
        self.pass_fds = [self._ours.fileno()]

    @property
    def log(self):
        return self.log_path.read_text(errors="replace")

    def frames(self):
        """Every frame that passed, both ways, in order."""
        data, found = self.frames_path.read_bytes() if self.frames_path.exists() else b"", []
        while len(data) >= 4:
            size = struct.unpack(">I", data[:4])[0]
            found.append(data[4 : 4 + size])
            data = data[4 + size :]
        return found

    def close(self):
        self._process.kill()
        self._process.wait()
        self._ours.close()


class _Bridge(ppp.Concentrator):
    def __init__(self, frames, tun, record, script):
        faults = {int(attempt): fault for attempt, fault in script["faults"].items()}
        super().__init__(script["authentication"], faults, dns=RESOLVER)
        self.frames, self.tun, self.record = frames, tun, record
        self.deaf_padis = script["deaf_padis"]

        self.passed = 0  # Of the server's answers in this session.
        self.cut = False

    def send(self, data):
        self.record(data)
        self.frames.sendall(struct.pack(">I", len(data)) + data)

    def carry(self, datagram):
        from scapy.layers.inet import IP, UDP

        if self.fault == "silent_dns" and UDP in IP(datagram) and IP(datagram)[UDP].dport == _DNS_PORT:
            return
        os.write(self.tun, datagram)

    def to_client(self, datagram):
        """An answer from the servers, which a fault may keep back."""
        from scapy.layers.inet import IP, TCP

        packet = IP(datagram)
        if self.fault in ("stall", "cut") and TCP in packet and packet[TCP].sport == _HTTP_PORT:
            self.passed += len(packet[TCP].payload)
            if self.passed > _PASSED_BEFORE_FAULT:
                if self.fault == "cut" and not self.cut:
                    self.cut = True
                    reset = IP(src=packet.src, dst=packet.dst) / TCP(
                        sport=packet[TCP].sport, dport=packet[TCP].dport, flags="R", seq=packet[TCP].seq)
                    self.send_ip(bytes(reset))
                return
        self.send_ip(datagram)

    def _discovery(self, frame):
        if frame[ppp.PPPoED].code == ppp.PADR:
            self.passed, self.cut = 0, False
        super()._discovery(frame)

    def answer(self, frame):
        if ppp.PPPoED in frame and frame[ppp.PPPoED].code == ppp.PADI and self.deaf_padis > 0:
            self.deaf_padis -= 1
            return
        super().answer(frame)


def _run(*command):
    subprocess.run(command, check=True)


def _serve(frames_fd, www, folder, script):
    from scapy.layers.l2 import Ether

    tun = os.open("/dev/net/tun", os.O_RDWR)
    fcntl.ioctl(tun, _TUNSETIFF, struct.pack("16sH", b"tun0", _IFF_TUN | _IFF_NO_PI))
    _run("ip", "link", "set", "lo", "up")
    _run("ip", "address", "add", f"{BEHIND_ROUTER}/32", "dev", "lo")
    _run("ip", "address", "add", RESOLVER, "peer", ppp.LOCAL, "dev", "tun0")
    _run("ip", "link", "set", "tun0", "mtu", str(_SESSION_MTU), "up")
    names = [f"--{'cname' if not target[0].isdigit() else 'host-record'}={host},{target}"
             for host, target in script["names"].items()]
    dying = ["setpriv", "--pdeathsig", "KILL"]
    subprocess.Popen([*dying, "dnsmasq", "--no-daemon", "--conf-file=/dev/null", "--interface=tun0",
                      "--bind-interfaces", "--no-resolv", "--no-hosts", "--log-queries", "--log-facility=-",
                      *names])
    subprocess.Popen([*dying, sys.executable, "-m", "http.server", "--bind", BEHIND_ROUTER, "--protocol", "HTTP/1.1",
                      "--directory", www, str(HTTP_PORT)], stdout=sys.stderr)
    wait_until_bound({DNS_PORT}, {HTTP_PORT})
    recorded = open(Path(folder) / "frames", "ab", buffering=0)

    def record(frame):
        recorded.write(struct.pack(">I", len(frame)) + frame)

    frames = socket.socket(fileno=frames_fd)
    bridge = _Bridge(frames, tun, record, script)
    print("ready", flush=True)
    pending = b""
    while True:
        readable, _, _ = select.select([tun, frames], [], [])
        if tun in readable:
            datagram = os.read(tun, _MAX_FRAME)
            if bridge.client:
                bridge.to_client(datagram)
        if frames in readable:
            data = frames.recv(_MAX_FRAME)
            if not data:
                return
            pending += data
            while len(pending) >= 4 and len(pending) >= 4 + struct.unpack(">I", pending[:4])[0]:
                size = struct.unpack(">I", pending[:4])[0]
                frame, pending = pending[4 : 4 + size], pending[4 + size :]
                record(frame)
                bridge.answer(Ether(frame))


if __name__ == "__main__":
    _serve(int(sys.argv[1]), sys.argv[2], sys.argv[3], json.loads(sys.argv[4]))
