"""The internet update against Debian's own servers with the settings that their packages ship: dnsmasq for DHCP
and DNS, lighttpd for the files, and pppoe-server with pppd in a guest of their own for PPPoE. A person looks at
the offer for a while before pressing OK, as people do, and the servers do what they do meanwhile."""

import re
import time

import pytest
from scapy.layers.l2 import Ether
from scapy.utils import wrpcap

from harness import concentrator as ppp, ppp_guest, variables
from harness.network_peer import BEHIND_ROUTER, PEER
from harness.stock_servers import StockServers
from test_internet_update import (INDEX, SERVER, UPDATE, archive, choose, connect_by_dhcp, connect_by_pppoe,
                                  open_tool, press, release, see, start_again, tshark)

pytestmark = pytest.mark.stock_servers

ZIP = "pub/bios/Q1201.zip"
MEMBER = "Q1201.CAP"
PERSON_PAUSE_SECONDS = 20  # Longer than lighttpd keeps an idle connection (5 s), as a person reads the offer.
FIXED_ADDRESSES = [("192.0.2.9", 326), ("255.255.255.0", 374), (PEER, 422), (PEER, 470)]  # Each row's y.
FIXED_COLUMNS = (460, 80)  # The x of the first box of a row, and the step to the next.
SLOW_KIB_PER_SECOND = 256  # So that a download lasts long enough to stop the server in its middle.
STOP_AT_TENS_OF_PERCENT = 2  # The server stops once 20% or more of the image has come.
TERMINATE_REQUEST = 5
MACHINE_MAC = "52:54:00:12:34:56"  # QEMU's default, which the machine has.
TAMPERED_OFFSET = 0x200000  # Inside the signed firmware volume of the image.


class Servers:
    """The update server's folder and the stock servers that serve it."""

    def __init__(self, folder, concentrator=None, rate=None, names=None):
        self.www, self.packing = folder / "www", folder / "packing"
        self.www.mkdir(parents=True)
        self.packing.mkdir()
        self.index(release(1201, f"/{ZIP}"))
        self.put(ZIP, archive(self.packing, MEMBER, UPDATE.read_bytes()))
        names = {SERVER: BEHIND_ROUTER} if names is None else names
        self.peer = StockServers(folder / "servers", self.www, names, concentrator, rate)

    def put(self, name, data):
        (self.www / name).parent.mkdir(parents=True, exist_ok=True)
        (self.www / name).write_bytes(data)

    def index(self, text):
        self.put(INDEX, text.encode())

    def boot(self, boot):
        return open_tool(boot, more=[variables.network_stack()], network=self.peer.backend,
                         pass_fds=self.peer.pass_fds)

    def close(self):
        self.peer.close()


@pytest.fixture
def servers(tmp_path):
    made = []

    def start(**arguments):
        made.append(Servers(tmp_path / f"servers{len(made)}", **arguments))
        return made[-1]

    yield start
    for each in made:
        each.close()


def enter_fixed_addresses(machine):
    choose(machine, "via Internet")
    choose(machine, "Fixed IP")
    see(machine, "Primary DNS Server:")
    x, step = FIXED_COLUMNS
    for address, y in FIXED_ADDRESSES:
        for column, octet in enumerate(address.split(".")):
            machine.click((x + step * column, y))
            machine.press(*["backspace"] * 3)
            machine.type(octet)
    press(machine, "OK")


def connect(machine, road, servers):
    if road == "dhcp":
        connect_by_dhcp(machine)
    elif road == "fixed":
        enter_fixed_addresses(machine)
    else:
        servers.peer.wait_for_concentrator(machine)
        connect_by_pppoe(machine)


def flash_and_see_the_new_version(machine, folder):
    see(machine, "Download successfully!")
    press(machine, "Yes")
    see(machine, "Update successfully! System will be reset!")
    machine.wait_for_reset()
    machine.wait_for_log("Flash: driver of version 1201 started")
    machine.enter_setup()
    row = see(machine, "BIOS Version")
    width, _ = machine.screen().size
    machine.wait_for_text("1201", region=(row.x, row.y - row.height, width - row.x, 3 * row.height))
    machine.screenshot(folder / "setup.png")


@pytest.mark.parametrize("road", ["dhcp", "fixed", "pap", "chap"])
def test_each_road_downloads_and_flashes_after_a_pause(boot, servers, tmp_path, road):
    rig = servers(concentrator=road if road in ("pap", "chap") else None)
    machine = rig.boot(boot)
    connect(machine, road, rig)
    see(machine, "Latest BIOS file:")
    time.sleep(PERSON_PAUSE_SECONDS)
    press(machine, "OK")
    flash_and_see_the_new_version(machine, tmp_path)
    if road in ("pap", "chap"):
        assert ppp.PASSWORD.decode() not in machine.log
        assert len(re.findall(r"Session \d+ created", rig.peer.console)) == 1, "one discovery, one session"
        # The address that IPCP gave, not the concentrator's own; and pppd's IPv6CP refused as RFC 1661 says.
        assert f"query[A] {SERVER} from {ppp_guest.REMOTE}" in rig.peer.log
        assert "Protocol-Reject for 'IPv6 Control Protocol' (0x8057) received" in rig.peer.pppd_log
        echoes_carry_the_acknowledged_magic(rig.peer.pppd_log)
        ended_by_firmware(rig.peer, tmp_path)


def echoes_carry_the_acknowledged_magic(log):
    """Every Echo-Reply that pppd got carries the magic number of the firmware's request that pppd acked."""
    acked = re.findall(r"sent \[LCP ConfAck id=0x[0-9a-f]+ [^\]]*<magic (0x[0-9a-f]+)>", log)
    replies = re.findall(r"rcvd \[LCP EchoRep id=0x[0-9a-f]+ magic=(0x[0-9a-f]+)", log)
    assert acked and all(magic == acked[-1] for magic in replies), (acked, replies)


def ended_by_firmware(peer, folder, concentrator_may_end=False):
    """The firmware closed the link, as pppd heard, and the session then ended with the firmware's PADT. Where the
    concentrator may end the session first, pppd may be gone before the firmware's Terminate-Request arrives, and
    the PADT may be the concentrator's."""
    if not concentrator_may_end:
        assert "rcvd [LCP TermReq" in peer.pppd_log, peer.pppd_log[-3000:]
    pcap = folder / "frames.pcap"
    wrpcap(str(pcap), [Ether(frame) for frame in peer.frames()])
    requests = tshark(pcap, f"lcp && ppp.code == {TERMINATE_REQUEST} && eth.src == {MACHINE_MAC}")
    by = "" if concentrator_may_end else f" && eth.src == {MACHINE_MAC}"
    padts = tshark(pcap, f"pppoed && pppoe.code == {ppp.PADT}{by}")
    assert requests and padts and requests[-1] < padts[-1]


def tampered():
    image = bytearray(UPDATE.read_bytes())
    image[TAMPERED_OFFSET] ^= 0xFF
    return bytes(image)


def test_each_failure_says_what_went_wrong_and_leaves_the_chip(boot, servers):
    rig = servers(names={}, rate=SLOW_KIB_PER_SECOND)
    machine = rig.boot(boot)
    chip = machine.code_path.read_bytes()

    connect_by_dhcp(machine)
    see(machine, "Connection Failed.")
    assert f"config {SERVER} is NXDOMAIN" in rig.peer.log
    press(machine, "OK")
    rig.peer.names({SERVER: BEHIND_ROUTER})

    packed = (rig.www / ZIP).read_bytes()
    for put, title, message, button in [
            (None, "File not found!", "Server connection failed.", "OK"),
            (packed[: len(packed) // 2], "KzFlash", "Reading failed!", "Ok"),
            (archive(rig.packing, MEMBER, tampered()), "KzFlash", "Selected file is not a proper BIOS!", "Ok")]:
        if put is None:
            (rig.www / ZIP).unlink()
        else:
            rig.put(ZIP, put)
        start_again(machine)
        see(machine, "Latest BIOS file:")
        press(machine, "OK")
        see(machine, title)
        see(machine, message)
        press(machine, button)
        assert machine.code_path.read_bytes() == chip

    # The server stops while the image is on its way.
    rig.put(ZIP, packed)
    start_again(machine)
    see(machine, "Latest BIOS file:")
    press(machine, "OK")
    machine.wait_for_log(re.compile(rf"Internet: downloaded [{STOP_AT_TENS_OF_PERCENT}-9]\d%"))
    rig.peer.stop_web_server()
    see(machine, "File not found!")
    see(machine, "Server connection failed.")
    assert machine.code_path.read_bytes() == chip


def connect_with_password(machine, password):
    choose(machine, "via Internet")
    see(machine, "Please select the Internet connection type.")
    choose(machine, "PPPoE")
    see(machine, "Please enter your PPPoE account and password")
    for box, text in [((580, 326), ppp.LOGIN.decode()), ((580, 374), password)]:
        machine.click(box)
        machine.type(text)
    press(machine, "OK")


@pytest.mark.parametrize(("authentication", "refusal"), [("pap", "PAP peer authentication failed for foyer-user"),
                                                         ("chap", "Peer foyer-user failed CHAP authentication")],
                         ids=["pap", "chap"])
def test_a_wrong_password_is_refused_and_said_so(boot, servers, tmp_path, authentication, refusal):
    rig = servers(concentrator=authentication)
    machine = rig.boot(boot)
    chip = machine.code_path.read_bytes()
    rig.peer.wait_for_concentrator(machine)
    connect_with_password(machine, "not-the-password")
    see(machine, "Connection Failed.")
    see(machine, "Please enter your PPPoE account and password")
    assert refusal in rig.peer.pppd_log
    # pppd closes a refused link itself, and pppoe-server may end the session before the firmware's PADT.
    ended_by_firmware(rig.peer, tmp_path, concentrator_may_end=True)
    assert machine.code_path.read_bytes() == chip
