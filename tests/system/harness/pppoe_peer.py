"""A PPPoE access concentrator in a network namespace of its own that reaches nothing else, which carries the
session's IPv4 to real servers there: dnsmasq answers DNS at the resolver that IPCP hands out, and a stock HTTP
server serves a folder from another network.

The machine's frames travel over a socket pair (QEMU's "socket" backend: each frame behind its length, four bytes
big-endian). The concentrator unwraps the session's IPv4 into a TUN device and wraps what comes back, so no IP
reaches the machine outside a session frame. Every frame that passes is kept, for tshark. Run as a program inside
the namespace; `PppoePeer` starts it there.
"""

import json
import os
import select
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import concentrator as ppp  # noqa: E402
from harness.network_peer import (  # noqa: E402
    DNS_PORT, DYING, HTTP_PORT, IFF_TUN, MAX_FRAME, PEER as RESOLVER, FrameStream, NamespacePeer, dns_names, framed,
    open_tunnel, run, split_frames, start_web_server, wait_until_bound)

_SESSION_MTU = 1492
# How much of a download passes before a "stall" or a "cut" of the server's answer.
_PASSED_BEFORE_FAULT = 200_000


class PppoePeer(NamespacePeer):
    """Starts the concentrator and the servers. `backend` and `pass_fds` go to Machine; `names` maps host names to
    aliases (CNAME) or addresses; it ignores the first `deaf_padis` PADIs. `faults` are the concentrator's, and
    also: "silent_dns" drops the queries, "stall" and "cut" end the server's answer midway, silently or with a
    reset."""

    def __init__(self, folder, www, names, authentication, faults=None, deaf_padis=0):
        self.frames_path = Path(folder) / "frames"
        script = {"authentication": authentication, "faults": faults or {}, "deaf_padis": deaf_padis,
                  "names": names}
        super().__init__(folder, __file__, [str(www), str(folder), json.dumps(script)], "PPPoE peer")

    def frames(self):
        """Every frame that passed, both ways, in order."""
        return split_frames(self.frames_path.read_bytes() if self.frames_path.exists() else b"")[0]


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
        self.frames.send(data)

    def carry(self, datagram):
        from scapy.layers.inet import IP, UDP

        if self.fault == "silent_dns" and UDP in IP(datagram) and IP(datagram)[UDP].dport == DNS_PORT:
            return
        os.write(self.tun, datagram)

    def to_client(self, datagram):
        """An answer from the servers, which a fault may keep back."""
        from scapy.layers.inet import IP, TCP

        packet = IP(datagram)
        if self.fault in ("stall", "cut") and TCP in packet and packet[TCP].sport == HTTP_PORT:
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


def _serve(frames_fd, www, folder, script):
    from scapy.layers.l2 import Ether

    tun = open_tunnel("tun0", IFF_TUN)
    run("ip", "address", "add", RESOLVER, "peer", ppp.LOCAL, "dev", "tun0")
    run("ip", "link", "set", "tun0", "mtu", str(_SESSION_MTU), "up")
    subprocess.Popen([*DYING, "dnsmasq", "--no-daemon", "--conf-file=/dev/null", "--interface=tun0",
                      "--bind-interfaces", "--no-resolv", "--no-hosts", "--log-queries", "--log-facility=-",
                      *dns_names(script["names"])])
    start_web_server(www)
    wait_until_bound({DNS_PORT}, {HTTP_PORT})
    recorded = open(Path(folder) / "frames", "ab", buffering=0)

    def record(frame):
        recorded.write(framed(frame))

    frames = FrameStream(frames_fd)
    bridge = _Bridge(frames, tun, record, script)
    print("ready", flush=True)
    while True:
        readable, _, _ = select.select([tun, frames], [], [])
        if tun in readable:
            datagram = os.read(tun, MAX_FRAME)
            if bridge.client:
                bridge.to_client(datagram)
        if frames in readable:
            received = frames.receive()
            if received is None:
                return
            for frame in received:
                record(frame)
                bridge.answer(Ether(frame))


if __name__ == "__main__":
    _serve(int(sys.argv[1]), sys.argv[2], sys.argv[3], json.loads(sys.argv[4]))
