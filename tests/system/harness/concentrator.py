"""A PPPoE access concentrator for one client, scripted with scapy: discovery, link control, PAP or CHAP, and
IPCP. What it does with the client's IPv4 is its subclass's business, and so is how frames travel."""

import hashlib
import os
import socket

from scapy.layers.l2 import Ether
from scapy.layers.ppp import PPP, PPPoE, PPPoED, PPPoED_Tags, PPPoETag

LOGIN = b"foyer-user"
PASSWORD = b"pa55-w0rd-9"
SERVER = "02:00:00:00:00:01"
SESSION_ID = 0x2A2A
LOCAL, PEER, DNS = "192.0.2.7", "192.0.2.1", "198.51.100.1"
LCP, PAP, CHAP, IPCP, IPV4 = 0xC021, 0xC023, 0xC223, 0x8021, 0x0021
PADI, PADO, PADR, PADS, PADT = 0x09, 0x07, 0x19, 0x65, 0xA7
REQUEST, ACK, NAK = 1, 2, 3
AUTHENTICATION_OPTION = {"pap": bytes([3, 4, 0xC0, 0x23]), "chap": bytes([3, 5, 0xC2, 0x23, 5]), "none": b""}
COOKIE = b"\x13\x37cookie"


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
    """Answers one client. `faults` says, by session from 1, what goes wrong: "password", "padt" or "silent".
    Without `answers` it ignores discovery. `dns` is the resolver that IPCP hands out."""

    def __init__(self, authentication, faults=None, answers=True, dns=DNS):
        self.authentication = authentication
        self.faults = faults or {}
        self.answers = answers
        self.dns = dns
        self.attempt = 0
        self.client = None
        self.challenge = b""

    def send(self, data):
        """Puts a frame on the wire to the client."""
        raise NotImplementedError

    def carry(self, datagram):
        """Takes an IPv4 datagram that the client sent inside the session."""

    @property
    def fault(self):
        return self.faults.get(self.attempt)

    def answer(self, frame):
        if PPPoED in frame and self.answers:
            self._discovery(frame)
        elif PPPoE in frame and PPP in frame and self.fault != "silent":
            self._session(frame[PPP].proto, bytes(frame[PPP].payload))

    def send_ip(self, datagram):
        """Sends an IPv4 datagram to the client inside the session."""
        self._send_ppp(IPV4, datagram)

    def _send_discovery(self, code, session_id, tags):
        tags = [PPPoETag(tag_type=kind, tag_value=value) for kind, value in tags]
        self.send(bytes(Ether(dst=self.client, src=SERVER) / PPPoED(code=code, sessionid=session_id) /
                        PPPoED_Tags(tag_list=tags)))

    def _send_ppp(self, protocol, data):
        self.send(bytes(Ether(dst=self.client, src=SERVER) / PPPoE(sessionid=SESSION_ID) / PPP(proto=protocol) /
                        data))

    def _discovery(self, frame):
        self.client = frame.src
        tags = {tag.tag_type: tag.tag_value for tag in frame[PPPoED_Tags].tag_list} if PPPoED_Tags in frame else {}
        asked = [(0x0101, tags.get(0x0101, b"")), (0x0103, tags.get(0x0103, b""))]
        if frame[PPPoED].code == PADI:
            self._send_discovery(PADO, 0, asked + [(0x0102, b"scapy-ac"), (0x0104, COOKIE)])
        elif frame[PPPoED].code == PADR:
            assert tags.get(0x0104) == COOKIE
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
            right = login == LOGIN and password == PASSWORD and self.fault != "password"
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
            wanted = {3: LOCAL, 129: self.dns, 131: self.dns}
            if all(socket.inet_ntoa(value) == wanted[kind] for kind, value in asked.items()):
                self._send_ppp(IPCP, packet(ACK, identifier, body))
            else:
                nak = b"".join(address_option(kind, wanted[kind]) for kind in asked)
                self._send_ppp(IPCP, packet(NAK, identifier, nak))
        elif protocol == IPV4:
            self.carry(data)

    def _open_ipcp(self):
        self._send_ppp(IPCP, packet(REQUEST, 2, address_option(3, PEER)))
