"""The update tool's PPPoE link, against an access concentrator scripted here on QEMU's own socket network.

tshark judges the frames that passed both ways."""

import hashlib
import os
import socket
import subprocess
import threading

import pytest
from scapy.layers.inet import IP, UDP
from scapy.layers.l2 import Ether
from scapy.layers.ppp import PPP, PPPoE, PPPoED, PPPoED_Tags, PPPoETag
from scapy.utils import wrpcap

from harness import Drive, loader, variables
from harness.drives import REMOVABLE_MEDIA_LOADER

PASSWORD = b"pa55-w0rd-9"  # As the probe sends it.
SERVER = "02:00:00:00:00:01"
SESSION_ID = 0x2A2A
LOCAL, PEER, DNS = "192.0.2.7", "192.0.2.1", "198.51.100.1"
LCP, PAP, CHAP, IPCP, IPV4 = 0xC021, 0xC023, 0xC223, 0x8021, 0x0021
PADI, PADO, PADR, PADS, PADT = 0x09, 0x07, 0x19, 0x65, 0xA7
REQUEST, ACK, NAK = 1, 2, 3
AUTHENTICATION_OPTION = {"pap": bytes([3, 4, 0xC0, 0x23]), "chap": bytes([3, 5, 0xC2, 0x23, 5]), "none": b""}


def packet(code, identifier, data=b""):
    return bytes([code, identifier]) + (4 + len(data)).to_bytes(2, "big") + data


def options(data):
    found = {}
    while len(data) >= 2 and data[1] >= 2:
        found[data[0]] = data[2 : data[1]]
        data = data[data[1] :]
    return found


def address_option(kind, address):
    return bytes([kind, 6]) + socket.inet_aton(address)


class Concentrator:
    """Answers one client. `faults` says, by attempt from 1, what goes wrong: "password", "padt" or "silent"."""

    def __init__(self, authentication, faults=None, answers=True):
        self.authentication = authentication
        self.faults = faults or {}
        self.answers = answers
        self.frames = []
        self.attempt = 0
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.socket.bind(("127.0.0.1", 0))
        self.socket.settimeout(0.2)
        self.qemu = None
        self.client = None
        self.challenge = b""
        self.running = True
        self.error = None
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    @property
    def backend(self):
        return f"socket,udp=127.0.0.1:{self.socket.getsockname()[1]},localaddr=127.0.0.1:0"

    def close(self):
        self.running = False
        self.thread.join()
        self.socket.close()
        if self.error:
            raise self.error

    @property
    def fault(self):
        return self.faults.get(self.attempt)

    def _serve(self):
        while self.running:
            try:
                data, self.qemu = self.socket.recvfrom(2048)
            except socket.timeout:
                continue
            self.frames.append(data)
            try:
                self._answer(Ether(data))
            except Exception as error:  # Kept for the test, which would otherwise only see silence.
                self.error = self.error or error

    def _answer(self, frame):
        if PPPoED in frame and self.answers:
            self._discovery(frame)
        elif PPPoE in frame and PPP in frame and self.fault != "silent":
            self._session(frame[PPP].proto, bytes(frame[PPP].payload))

    def _send(self, frame):
        data = bytes(frame)
        self.frames.append(data)
        self.socket.sendto(data, self.qemu)

    def _send_discovery(self, code, session_id, tags):
        tags = [PPPoETag(tag_type=kind, tag_value=value) for kind, value in tags]
        self._send(Ether(dst=self.client, src=SERVER) / PPPoED(code=code, sessionid=session_id) /
                   PPPoED_Tags(tag_list=tags))

    def _send_ppp(self, protocol, data):
        self._send(Ether(dst=self.client, src=SERVER) / PPPoE(sessionid=SESSION_ID) / PPP(proto=protocol) / data)

    def _discovery(self, frame):
        self.client = frame.src
        tags = {tag.tag_type: tag.tag_value for tag in frame[PPPoED_Tags].tag_list} if PPPoED_Tags in frame else {}
        asked = [(0x0101, tags.get(0x0101, b"")), (0x0103, tags.get(0x0103, b""))]
        if frame[PPPoED].code == PADI:
            self._send_discovery(PADO, 0, asked + [(0x0102, b"scapy-ac"), (0x0104, b"\x13\x37cookie")])
        elif frame[PPPoED].code == PADR:
            assert tags.get(0x0104) == b"\x13\x37cookie"
            self.attempt += 1
            self._send_discovery(PADS, SESSION_ID, asked)

    def _session(self, protocol, data):
        code, identifier, body = data[0], data[1], data[4 : int.from_bytes(data[2:4], "big")]
        if protocol == LCP and code == REQUEST:
            self._send_ppp(LCP, packet(ACK, identifier, body))
            ours = bytes([1, 4, 0x05, 0xD4]) + AUTHENTICATION_OPTION[self.authentication] + bytes([5, 6, 1, 2, 3, 4])
            self._send_ppp(LCP, packet(REQUEST, 1, ours))
        elif protocol == LCP and code == ACK:
            if self.authentication == "chap":
                self.challenge = os.urandom(16)
                self._send_ppp(CHAP, packet(1, 0x42, bytes([16]) + self.challenge + b"scapy-ac"))
            elif self.authentication == "none":
                self._open_ipcp()
        elif protocol == LCP and code == 5:
            self._send_ppp(LCP, packet(6, identifier))
        elif protocol == PAP and code == REQUEST:
            if self.fault == "padt":
                return self._send_discovery(PADT, SESSION_ID, [])
            login = body[1 : 1 + body[0]]
            password = body[2 + body[0] : 2 + body[0] + body[1 + body[0]]]
            right = login == b"foyer-user" and password == PASSWORD and self.fault != "password"
            self._send_ppp(PAP, packet(ACK if right else NAK, identifier, b"\x00"))
            if right:
                self._open_ipcp()
        elif protocol == CHAP and code == 2:
            expected = hashlib.md5(bytes([identifier]) + PASSWORD + self.challenge).digest()
            right = body[1:17] == expected and self.fault != "password"
            self._send_ppp(CHAP, packet(3 if right else 4, identifier))
            if right:
                self._open_ipcp()
        elif protocol == IPCP and code == REQUEST:
            asked = options(body)
            wanted = {3: LOCAL, 129: DNS, 131: DNS}
            if all(socket.inet_ntoa(value) == wanted[kind] for kind, value in asked.items()):
                self._send_ppp(IPCP, packet(ACK, identifier, body))
            else:
                nak = b"".join(address_option(kind, wanted[kind]) for kind in asked)
                self._send_ppp(IPCP, packet(NAK, identifier, nak))
        elif protocol == IPV4:
            asked = IP(data)
            if UDP in asked:
                answer = IP(src=asked.dst, dst=asked.src) / UDP(sport=asked[UDP].dport, dport=asked[UDP].sport) / b"world"
                self._send_ppp(IPV4, bytes(answer))

    def _open_ipcp(self):
        self._send_ppp(IPCP, packet(REQUEST, 2, address_option(3, PEER)))


def tshark(pcap, display_filter):
    """The numbers of the frames that pass the filter."""
    result = subprocess.run(["tshark", "-r", str(pcap), "-Y", display_filter, "-T", "fields", "-e", "frame.number"],
                            capture_output=True, text=True, check=True)
    return [int(line) for line in result.stdout.split()]


@pytest.fixture
def run_probe(boot):
    concentrators = []

    def run(concentrator):
        concentrators.append(concentrator)
        drive = Drive({REMOVABLE_MEDIA_LOADER: loader("pppoe_link")})
        return boot(variables=[variables.timeout(0), variables.network_stack()], drives=[drive],
                    network=concentrator.backend)

    yield run
    for concentrator in concentrators:
        concentrator.close()


def finish(machine, concentrator, folder):
    """Waits for the probe's end, and gives the frames that passed as a capture file."""
    machine.wait_for_log("PPPoE probe: done")
    pcap = folder / "frames.pcap"
    wrpcap(str(pcap), [Ether(frame) for frame in concentrator.frames])
    assert PASSWORD.decode() not in machine.log
    return pcap


@pytest.mark.parametrize("authentication", ["pap", "chap", "none"])
def test_the_link_comes_up_and_carries_all_ip_inside_its_session(run_probe, tmp_path, authentication):
    concentrator = Concentrator(authentication)
    machine = run_probe(concentrator)
    for attempt in (1, 2):
        machine.wait_for_log(f"attempt {attempt}: Session Success, {LOCAL}, DNS {DNS}")
        machine.wait_for_log("PPPoE probe: IP4 sent Success")
        machine.wait_for_log("PPPoE probe: IP4 received 13 bytes")
    pcap = finish(machine, concentrator, tmp_path)

    # While a session is up, from its PADS to our PADT, no IPv4 goes out bare.
    starts = tshark(pcap, f"pppoed && pppoe.code == {PADS}")
    ends = tshark(pcap, f"pppoed && pppoe.code == {PADT}")
    assert len(starts) == len(ends) == 2
    for start, end in zip(starts, ends):
        inside = f"frame.number > {start} && frame.number < {end}"
        assert not tshark(pcap, f"ip && !pppoes && {inside}")
        assert not tshark(pcap, f"arp && {inside}")
        assert len(tshark(pcap, f"pppoes && ip.dst == {LOCAL} && udp && {inside}")) == 1
        assert len(tshark(pcap, f"pppoes && ip.src == {LOCAL} && udp && {inside}")) >= 1
    if authentication == "pap":
        assert tshark(pcap, "pap")


@pytest.mark.parametrize(("fault", "status"), [("password", "Invalid Parameter"), ("padt", "Aborted"),
                                               ("silent", "Timeout")])
def test_a_failed_session_ends_and_the_next_attempt_works(run_probe, tmp_path, fault, status):
    concentrator = Concentrator("pap", faults={1: fault})
    machine = run_probe(concentrator)
    machine.wait_for_log(f"attempt 1: Session {status}")
    machine.wait_for_log(f"attempt 2: Session Success, {LOCAL}")
    pcap = finish(machine, concentrator, tmp_path)
    assert len(tshark(pcap, f"pppoed && pppoe.code == {PADT}")) == 2, "each session ends with one PADT, ours or the peer's"


def test_without_an_answer_six_padis_go_out_and_discovery_fails(run_probe, tmp_path):
    concentrator = Concentrator("pap", answers=False)
    machine = run_probe(concentrator)
    machine.wait_for_log("attempt 2: Discovery Unsupported")
    assert len(tshark(finish(machine, concentrator, tmp_path), f"pppoed && pppoe.code == {PADI}")) == 12
