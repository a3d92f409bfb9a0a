"""The update tool's PPPoE link, against an access concentrator scripted here on QEMU's own socket network.

tshark judges the frames that passed both ways."""

import socket
import subprocess
import threading

import pytest
from scapy.layers.inet import IP, UDP
from scapy.layers.l2 import Ether
from scapy.utils import wrpcap

from harness import Drive, concentrator as ppp, loader, variables
from harness.drives import REMOVABLE_MEDIA_LOADER

PASSWORD = ppp.PASSWORD  # As the probe sends it.
LOCAL, DNS = ppp.LOCAL, ppp.DNS
PADI, PADS, PADT = ppp.PADI, ppp.PADS, ppp.PADT


class Concentrator(ppp.Concentrator):
    """On QEMU's UDP socket, in a thread; it answers each UDP datagram with "world"."""

    def __init__(self, authentication, faults=None, answers=True):
        super().__init__(authentication, faults, answers)
        self.frames = []
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.socket.bind(("127.0.0.1", 0))
        self.socket.settimeout(0.2)
        self.qemu = None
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

    def _serve(self):
        while self.running:
            try:
                data, self.qemu = self.socket.recvfrom(2048)
            except socket.timeout:
                continue
            self.frames.append(data)
            try:
                self.answer(Ether(data))
            except Exception as error:  # Kept for the test, which would otherwise only see silence.
                self.error = self.error or error

    def send(self, data):
        self.frames.append(data)
        self.socket.sendto(data, self.qemu)

    def carry(self, datagram):
        asked = IP(datagram)
        if UDP in asked:
            answer = IP(src=asked.dst, dst=asked.src) / UDP(sport=asked[UDP].dport, dport=asked[UDP].sport) / b"world"
            self.send_ip(bytes(answer))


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


# A silent peer gets ten LCP Configure-Requests, 3 s apart, before link control gives up.
@pytest.mark.parametrize(("fault", "status"), [("password", "Invalid Parameter"), ("padt", "Aborted"),
                                               ("silent", "Unsupported")])
def test_a_failed_session_ends_and_the_next_attempt_works(run_probe, tmp_path, fault, status):
    concentrator = Concentrator("pap", faults={1: fault})
    machine = run_probe(concentrator)
    machine.wait_for_log(f"attempt 1: Session {status}")
    machine.wait_for_log(f"attempt 2: Session Success, {LOCAL}")
    pcap = finish(machine, concentrator, tmp_path)
    padts = tshark(pcap, f"pppoed && pppoe.code == {PADT}")
    assert len(padts) == 2, "each session ends with one PADT, ours or the peer's"


def test_without_an_answer_six_padis_go_out_and_discovery_fails(run_probe, tmp_path):
    concentrator = Concentrator("pap", answers=False)
    machine = run_probe(concentrator)
    machine.wait_for_log("attempt 2: Discovery Unsupported")
    assert len(tshark(finish(machine, concentrator, tmp_path), f"pppoed && pppoe.code == {PADI}")) == 12
