"""The update tool's internet update in the firmware, by its popups, against real servers on a network of the
test's own: the network stack switched on, the link by DHCP or fixed addresses, the index, the download, the copy
to the USB drive and the write."""

import re
import subprocess

import pytest
from scapy.layers.l2 import Ether
from scapy.utils import wrpcap

from harness import Drive, concentrator as ppp, variables
from harness.firmware import BUILD
from harness.network_peer import BEHIND_ROUTER, PEER, NetworkPeer
from harness.pppoe_peer import PppoePeer

SERVER = "update.example.com"  # The build's default name of the first update server.
MODEL = "KAV-Q101M-CORE-SERIES"  # The build's default model.
INDEX = f"pub/VORN/mb/idx/Z1/private/{MODEL}.idx"
UPDATE = BUILD / "firmware/update.cap"  # The same firmware, signed as version 1201.
CRC_OFFSET = 14
OUT_OF_THE_WAY = (1010, 760)

# The firmware's own deadlines on the roads that end in a message, so that a bound follows from them.
LINK_WAIT_SECONDS = 40  # each wait of the PPPoE link: discovery, LCP, the login, IPCP
CHAP_LINK_WAITS = 5  # discovery, LCP, CHAP, and IPCP twice
RESOLVER_WAIT_SECONDS = 10  # for a query to go out, and again for its answer
RESOLVER_ASKS = 3  # a silent resolver is asked twice more
HTTP_WAIT_SECONDS = 20  # for a connection, for a request to go out, and for the server to go on
# Beyond its deadlines an emulated machine under full load takes its time to work and to draw the message, and
# the screen to be read: about 31 s were seen at worst, besides the resolver's silence.
LOAD_MARGIN_SECONDS = 40
ROAD_SECONDS = {
    # From the account's Ok: the link comes up, and every query goes out and hears nothing.
    "silent_dns": CHAP_LINK_WAITS * LINK_WAIT_SECONDS + RESOLVER_ASKS * 2 * RESOLVER_WAIT_SECONDS,
    # From the download's Ok: a new connection, the request, and a server that falls silent or closes.
    "stall": 3 * HTTP_WAIT_SECONDS,
    "cut": 3 * HTTP_WAIT_SECONDS,
}


def release(version, path):
    return f"<version> {version}\r\n<release-date> 07/03/2019\r\n<path> {path}\r\n"


def archive(folder, name, data):
    """Packed by Debian's zip, with no entries for the folders in front of the file."""
    (folder / name).parent.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)
    subprocess.run(["zip", "-q", "-D", "-1", "packed.zip", name], cwd=folder, check=True)
    packed = (folder / "packed.zip").read_bytes()
    (folder / "packed.zip").unlink()
    (folder / name).unlink()
    return packed


class Server:
    """The update server's folder, which a test fills and changes between attempts."""

    def __init__(self, folder):
        self.www, self.packing = folder / "www", folder / "packing"
        self.www.mkdir(parents=True)
        self.peer = NetworkPeer(folder / "peer", self.www, {SERVER: "files.example.com",
                                                            "files.example.com": BEHIND_ROUTER})

    def put(self, name, data):
        (self.www / name).parent.mkdir(parents=True, exist_ok=True)
        (self.www / name).write_bytes(data)

    def index(self, *releases):
        self.put(INDEX, "".join(release(*entry) for entry in releases).encode())

    def image(self, zip_name, member, data):
        self.put(zip_name, archive(self.packing, member, data))

    def close(self):
        self.peer.close()


@pytest.fixture
def server(tmp_path):
    made = Server(tmp_path / "server")
    yield made
    made.close()


def open_tool(boot, server=None, more=(), **arguments):
    """A machine that opens the update tool at once, with the network stack on unless `more` says otherwise."""
    network = {"network": server.peer.backend, "pass_fds": server.peer.pass_fds} if server else {}
    machine = boot(variables=[variables.timeout(0), variables.update_request(), *more], **network, **arguments)
    machine.wait_for_text("via Internet")
    return machine


def choose(machine, button):
    """A button of the tool's popups acts on its second press."""
    box = see(machine, button)
    machine.click(box)
    machine.click(box)


def see(machine, text):
    """Waits for a text, with the pointer out of its way."""
    machine.move(OUT_OF_THE_WAY)
    return machine.wait_for_text(text)


def press(machine, button):
    machine.click(see(machine, button))


def connect_by_dhcp(machine):
    choose(machine, "via Internet")
    machine.wait_for_text("Please select the Internet connection type.")
    choose(machine, "DHCP")


def test_with_the_stack_off_the_tool_switches_it_on_resets_and_opens_again(boot):
    machine = open_tool(boot, more=[variables.network_stack(False)], network=True)
    assert "Boot manager: the network stack is off" in machine.log
    choose(machine, "via Internet")
    machine.wait_for_text("enables the network-related items")
    press(machine, "Yes")
    machine.wait_for_reset()
    machine.wait_for_text("via Internet")
    assert machine.variable("NetworkStackVar")[0] == 1
    assert machine.variable("Setup", variables.SETUP)[441] == 6
    assert "the network stack is off" not in machine.log[machine.log.rfind("Boot manager: starting POST"):]
    choose(machine, "via Internet")
    machine.wait_for_text("Please select the Internet connection type.")


def test_by_dhcp_the_newest_release_is_downloaded_copied_and_flashed(boot, server, tmp_path):
    image = UPDATE.read_bytes()
    server.index((1001, "/pub/bios/Q1001.zip"), (1201, "/pub/bios/Q1201.zip"), (1101, "\\pub\\old\\Q1101.zip"))
    server.image("pub/bios/Q1201.zip", "EFI/BOOT/Q1201.CAP", image)
    drive = Drive({"Q1201.CAP": b"an older copy " * 100000})
    machine = open_tool(boot, server, [variables.network_stack()], drives=[drive])
    chip = machine.code_path.read_bytes()

    connect_by_dhcp(machine)
    machine.wait_for_text("Latest BIOS file:")
    see(machine, "Q1201.zip")
    machine.screenshot(tmp_path / "latest.png")
    press(machine, "OK")
    machine.wait_for_text("Do you really want to update BIOS?")
    machine.wait_for_text("Download successfully!")
    shown = [int(percent) for percent in re.findall(r"Internet: downloaded (\d+)%", machine.log)]
    assert len(shown) >= 2 and shown == sorted(set(shown)), "the progress moves, and is drawn only when it does"
    assert shown[-1] == 100, "the last step shows the whole"
    assert machine.code_path.read_bytes() == chip
    assert drive.files()["Q1201.CAP"] == image
    assert f"query[A] {SERVER}" in server.peer.log
    press(machine, "Yes")
    machine.wait_for_text("Update successfully! System will be reset!")
    machine.wait_for_reset()
    machine.wait_for_log("Flash: driver of version 1201 started")
    assert machine.code_path.read_bytes() != chip


def start_again(machine):
    """The tool page's internet button, which says whether the link is up."""
    online = "Internet (Online)" in machine.screen()
    press(machine, "Internet (Online)" if online else "Internet (Offline)")
    if not online:
        machine.wait_for_text("Please select the Internet connection type.")
        choose(machine, "DHCP")


def test_failures_end_in_their_message_leave_the_chip_and_the_next_attempt_works(boot, server):
    image = UPDATE.read_bytes()
    server.index((1002, "/pub/bios/Q1002.zip"))
    machine = open_tool(boot, server, [variables.network_stack()], drives=[Drive({})])
    chip = machine.code_path.read_bytes()

    # No cable.
    machine.execute("set_link", name="net", up=False)
    connect_by_dhcp(machine)
    see(machine, "Connection Failed.")
    press(machine, "OK")
    machine.execute("set_link", name="net", up=True)

    # At the newest version the link stays up, and the next start asks the server at once.
    start_again(machine)
    see(machine, "BIOS version is already up to date!")
    press(machine, "OK")
    (server.www / INDEX).unlink()
    start_again(machine)
    see(machine, "File not found!")
    see(machine, "Please check your connection and try again.")
    press(machine, "OK")

    server.index((1201, "/pub/bios/Q1201.zip"))
    # A damaged archive says so, and why in the log.
    for member, data, message in [("Q1201.CAP", None, "Reading failed!"),
                                  ("Q1201.CAP", b"no firmware " * 40000, "Selected file is not a proper BIOS!")]:
        packed = bytearray(archive(server.packing, member, data or image))
        if data is None:
            packed[CRC_OFFSET] ^= 0xFF
        server.put("pub/bios/Q1201.zip", bytes(packed))
        start_again(machine)
        see(machine, "Latest BIOS file:")
        press(machine, "OK")
        see(machine, message)
        if data is None:
            assert "Check CRC32 error" in machine.log
        press(machine, "Ok")
        assert machine.code_path.read_bytes() == chip

    server.image("pub/bios/Q1201.zip", "Q1201.CAP", image)
    start_again(machine)
    see(machine, "Latest BIOS file:")
    press(machine, "OK")
    see(machine, "Download successfully!")
    press(machine, "Yes")
    machine.wait_for_reset()
    machine.wait_for_log("Flash: driver of version 1201 started")


def test_fixed_addresses_reach_the_server_behind_the_gateway(boot, server):
    server.index((1201, "/pub/bios/Q1201.zip"))
    machine = open_tool(boot, server, [variables.network_stack()])
    choose(machine, "via Internet")
    choose(machine, "Fixed IP")
    see(machine, "Primary DNS Server:")
    rows = [("192.0.2.9", 326), ("255.255.255.0", 374), (PEER, 422), (PEER, 470)]
    for address, y in rows:
        for column, octet in enumerate(address.split(".")):
            machine.click((460 + 80 * column, y))
            machine.press(*["backspace"] * 3)
            machine.type(octet)
    press(machine, "OK")
    see(machine, "Latest BIOS file:")
    assert "DHCPDISCOVER" not in server.peer.log
    assert f"query[A] {SERVER}" in server.peer.log


@pytest.fixture
def pppoe_server(tmp_path):
    peers = []

    def start(authentication, **arguments):
        www = tmp_path / "www"
        (www / INDEX).parent.mkdir(parents=True, exist_ok=True)
        (www / INDEX).write_bytes(release(1201, "/pub/bios/Q1201.zip").encode())
        (www / "pub/bios").mkdir(parents=True, exist_ok=True)
        (www / "pub/bios/Q1201.zip").write_bytes(archive(tmp_path / "packing", "Q1201.CAP", UPDATE.read_bytes()))
        peers.append(PppoePeer(tmp_path / f"peer{len(peers)}", www,
                               {SERVER: "files.example.com", "files.example.com": BEHIND_ROUTER}, authentication,
                               **arguments))
        return peers[-1]

    yield start
    for peer in peers:
        peer.close()


def connect_by_pppoe(machine, first=True):
    if first:
        choose(machine, "via Internet")
    else:
        press(machine, "Internet (Offline)")
    see(machine, "Please select the Internet connection type.")
    choose(machine, "PPPoE")
    see(machine, "Please enter your PPPoE account and password")
    for box, text in [((580, 326), ppp.LOGIN), ((580, 374), ppp.PASSWORD)]:
        machine.click(box)
        machine.type(text.decode())
    press(machine, "OK")


def tshark(pcap, display_filter):
    """The numbers of the frames that pass the filter."""
    result = subprocess.run(["tshark", "-r", str(pcap), "-Y", display_filter, "-T", "fields", "-e", "frame.number"],
                            capture_output=True, text=True, check=True)
    return [int(line) for line in result.stdout.split()]


def closing_frames(peer):
    """What the firmware sent to end its sessions, in order: LCP Terminate-Requests and PADTs."""
    sent = []
    for raw in peer.frames():
        frame = Ether(raw)
        if frame.src == ppp.SERVER:
            continue
        if ppp.PPPoED in frame and frame[ppp.PPPoED].code == ppp.PADT:
            sent.append("PADT")
        elif ppp.PPP in frame and frame[ppp.PPP].proto == ppp.LCP and bytes(frame[ppp.PPP].payload)[:1] == b"\x05":
            sent.append("Terminate-Request")
    return sent


def session_frames(peer, folder):
    pcap = folder / "frames.pcap"
    wrpcap(str(pcap), [Ether(frame) for frame in peer.frames()])
    return pcap


@pytest.mark.parametrize("authentication", ["pap", "chap", "none"])
def test_over_pppoe_the_download_carries_all_ip_inside_the_session(boot, pppoe_server, tmp_path, authentication):
    peer = pppoe_server(authentication)
    machine = open_tool(boot, more=[variables.network_stack()], network=peer.backend, pass_fds=peer.pass_fds)
    connect_by_pppoe(machine)
    see(machine, "Latest BIOS file:")
    press(machine, "OK")
    see(machine, "Download successfully!")
    assert closing_frames(peer) == []
    # Once written, the chip's reset waits for the session to be closed, as the line expects.
    press(machine, "Yes" if authentication == "pap" else "No")
    if authentication == "pap":
        machine.wait_for_reset()
        assert closing_frames(peer) == ["Terminate-Request", "PADT"]
    assert f"query[A] {SERVER}" in peer.log
    assert ppp.PASSWORD.decode() not in machine.log

    pcap = session_frames(peer, tmp_path)
    start = tshark(pcap, f"pppoed && pppoe.code == {ppp.PADS}")[0]
    assert not tshark(pcap, f"frame.number > {start} && ip && !pppoes"), "no IPv4 outside the session"
    assert not tshark(pcap, f"frame.number > {start} && arp")
    assert tshark(pcap, f"pppoes && ip.src == {ppp.LOCAL} && tcp.dstport == 80")
    assert tshark(pcap, f"pppoes && ip.src == {ppp.LOCAL} && dns")


NETWORK_FAULT = "Please check your network connection and try again."
REFUSED = "Please enter your PPPoE account and password"


# A refused account asks for the account again; the other faults are the network's.
@pytest.mark.parametrize(("faults", "message", "other"),
                         [({"deaf_padis": 6}, NETWORK_FAULT, REFUSED),
                          ({"faults": {1: "password"}}, REFUSED, NETWORK_FAULT),
                          ({"faults": {1: "padt"}}, NETWORK_FAULT, REFUSED)],
                         ids=["no concentrator", "wrong password", "PADT"])
def test_a_failed_pppoe_link_says_so_and_the_next_attempt_works(boot, pppoe_server, faults, message, other):
    peer = pppoe_server("pap", **faults)
    machine = open_tool(boot, more=[variables.network_stack()], network=peer.backend, pass_fds=peer.pass_fds)
    connect_by_pppoe(machine)
    see(machine, "Connection Failed.")
    see(machine, message)
    machine.wait_for_text_gone(other, timeout=1)
    press(machine, "OK")
    connect_by_pppoe(machine, first=False)
    see(machine, "Latest BIOS file:")
    assert ppp.PASSWORD.decode() not in machine.log


@pytest.mark.parametrize(("fault", "message"), [("silent_dns", "Connection Failed."), ("stall", "File not found!"),
                                                ("cut", "File not found!")])
def test_a_silent_resolver_or_a_broken_answer_ends_in_time_and_the_next_attempt_works(boot, pppoe_server, fault,
                                                                                      message):
    peer = pppoe_server("chap", faults={1: fault})
    machine = open_tool(boot, more=[variables.network_stack()], network=peer.backend, pass_fds=peer.pass_fds)
    chip = machine.code_path.read_bytes()
    connect_by_pppoe(machine)
    if fault != "silent_dns":
        see(machine, "Latest BIOS file:")
        press(machine, "OK")
    # The road runs inside the press, and the firmware reads the pointer again only once it has ended: so the
    # message is waited for where the pointer left it, for no longer than the road may take.
    machine.wait_for_text(message, timeout=ROAD_SECONDS[fault] + LOAD_MARGIN_SECONDS)
    if fault == "silent_dns":
        assert machine.log.count("DNS_GetIPbyName = Timeout") == RESOLVER_ASKS
    press(machine, "OK")
    assert machine.code_path.read_bytes() == chip
    connect_by_pppoe(machine, first=False)
    see(machine, "Latest BIOS file:")
    press(machine, "OK")
    see(machine, "Download successfully!")
