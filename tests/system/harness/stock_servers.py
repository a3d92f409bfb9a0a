"""Debian's own servers for the internet update, started with the settings that their packages ship, on a bridge in
a network namespace of their own that reaches nothing else: dnsmasq answers DHCP and DNS at the build's default
resolver, which is the router too; lighttpd serves a folder from another network, behind the router; and for
PPPoE a small guest runs pppoe-server and pppd (harness/ppp_guest.py) on a second tap device of the bridge, and
routes its sessions to the servers.

The machine's adapter is a tap device of the bridge: this program opens it in the namespace and hands it over the
socket pair, so that QEMU sends the machine's frames into the namespace and nowhere else. Every frame that passes
the machine's tap device is kept, for tshark. Run as a program inside the namespace; `StockServers` starts it
there.
"""

import json
import os
import select
import signal
import socket
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import concentrator as account, ppp_guest  # noqa: E402
from harness.network_peer import (  # noqa: E402
    BEHIND_ROUTER, DHCP_SERVER_PORT, DNS_PORT, DYING, HTTP_PORT, IFF_TAP, LEASES, MAX_FRAME, PEER, PREFIX,
    NamespacePeer, framed, open_tunnel, run, split_frames, wait_until_bound)

BRIDGE, MACHINE_TAP, GUEST_TAP = "br0", "tap0", "tap1"
DOMAIN = "example.com"  # Answered from the names given alone, so that any other name in it does not exist.
_SHIPPED_WEB_CONFIGURATION = "/etc/lighttpd/lighttpd.conf"
# What the tests must change of lighttpd's shipped settings: where the files are, where the server writes, and that
# it stays the namespace's only user, which owns the files. `rate` slows each connection down to that many KiB/s.
_WEB_CONFIGURATION = """include "{shipped}"
server.document-root := "{www}"
server.errorlog := "{folder}/lighttpd.log"
server.pid-file := "{folder}/lighttpd.pid"
server.upload-dirs := ( "{folder}" )
server.username := ""
server.groupname := ""
"""
_RATE = 'connection.kbytes-per-second = {rate}\n'
_ETH_P_ALL = 0x0003
_COMMAND_BYTES = 256
_TAP_HANDED = b"tap\n"  # Carries the machine's tap device.
_RELOAD_PATIENCE, _RELOAD_POLL_SECONDS = 30, 0.05


class StockServers(NamespacePeer):
    """Starts the servers. `backend` and `pass_fds` go to Machine. `names` maps host names to addresses, and can be
    changed later; `concentrator` ("pap" or "chap") adds the PPPoE guest, with the account of harness/concentrator.py;
    `rate` limits the web server's speed, in KiB/s."""

    def __init__(self, folder, www, names, concentrator=None, rate=None):
        folder = Path(folder)
        folder.mkdir(parents=True, exist_ok=True)
        self.names_path = folder / "names"
        self._write_names(names)
        guest = None
        if concentrator:
            vmlinuz, initramfs = ppp_guest.build(folder / "guest", concentrator, account.LOGIN.decode(),
                                                 account.PASSWORD.decode())
            guest = {"kernel": str(vmlinuz), "initramfs": str(initramfs)}
        self.console_path, self.pppd_log_path = folder / "console.log", folder / "pppd.log"
        self.frames_path = folder / "frames"
        script = {"www": str(www), "folder": str(folder), "guest": guest, "rate": rate}
        super().__init__(folder, __file__, [json.dumps(script)], "stock servers")
        _, fds, _, _ = socket.recv_fds(self._ours, len(_TAP_HANDED), 1)
        self._tap = fds[0]
        self.backend = f"tap,fd={self._tap}"
        self.pass_fds = [self._tap]

    def names(self, names):
        """Changes the names that the resolver knows, and returns once it has read them."""
        read = self.log.count(f"read {self.names_path}")
        self._write_names(names)
        self._command("names")
        deadline = time.monotonic() + _RELOAD_PATIENCE
        while self.log.count(f"read {self.names_path}") == read:
            if time.monotonic() > deadline:
                raise RuntimeError(f"the resolver did not read the new names: {self.log}")
            time.sleep(_RELOAD_POLL_SECONDS)

    def stop_web_server(self):
        """Stops lighttpd as stopping its service does, with SIGTERM."""
        self._command("stop")

    def wait_for_concentrator(self, machine):
        """Waits, as a machine waits, until the guest's pppoe-server has started."""
        machine.wait_until(lambda: ppp_guest.READY in self.console, "the access concentrator to start")

    @property
    def console(self):
        """The PPPoE guest's console, where syslogd writes pppoe-server's and pppd's messages."""
        return self.console_path.read_text(errors="replace") if self.console_path.exists() else ""

    @property
    def pppd_log(self):
        """pppd's own log, with its debug lines."""
        return self.pppd_log_path.read_text(errors="replace") if self.pppd_log_path.exists() else ""

    def frames(self):
        """Every frame that passed the machine's tap device, both ways, in order."""
        return split_frames(self.frames_path.read_bytes() if self.frames_path.exists() else b"")[0]

    def close(self):
        super().close()
        os.close(self._tap)

    def _write_names(self, names):
        self.names_path.write_text("".join(f"{address} {host}\n" for host, address in names.items()))

    def _command(self, command):
        self._ours.sendall(command.encode() + b"\n")
        answer = self._ours.recv(_COMMAND_BYTES).decode()
        if answer.strip() != "done":
            raise RuntimeError(f"the stock servers did not {command}: {answer} {self.log}")


class _Servers:
    def __init__(self, script):
        self.folder = Path(script["folder"])
        self.www = script["www"]
        configuration = _WEB_CONFIGURATION.format(shipped=_SHIPPED_WEB_CONFIGURATION, www=self.www,
                                                  folder=self.folder)
        if script["rate"]:
            configuration += _RATE.format(rate=script["rate"])
        self.web_configuration = self.folder / "lighttpd.conf"
        self.web_configuration.write_text(configuration)
        # Debian's dnsmasq.conf sets nothing: the options say only where to serve, which leases and which names, and
        # that an offer does not wait for a ping first, which would take 3 s of the emulated machine's 10-second
        # wait for a lease, on a host whose load may stretch the rest of it.
        self.resolver = subprocess.Popen([
            *DYING, "dnsmasq", "--no-daemon", "--conf-file=/dev/null", f"--interface={BRIDGE}", "--bind-interfaces",
            "--no-resolv", "--no-hosts", f"--addn-hosts={self.folder / 'names'}", f"--local=/{DOMAIN}/",
            "--log-queries", "--log-dhcp", "--log-facility=-", f"--dhcp-leasefile={self.folder}/leases", "--pid-file",
            "--no-ping",
            f"--dhcp-range={LEASES[0]},{LEASES[1]},255.255.255.0,1h", f"--dhcp-option=option:router,{PEER}"])
        self.web = subprocess.Popen([*DYING, "lighttpd", "-D", "-f", str(self.web_configuration)], stdout=sys.stderr)
        wait_until_bound({DHCP_SERVER_PORT, DNS_PORT}, {HTTP_PORT})

    def obey(self, command):
        if command == "names":
            self.resolver.send_signal(signal.SIGHUP)
        elif command == "stop":
            self.web.terminate()
            self.web.wait()


def _bridge():
    run("ip", "link", "set", "lo", "up")
    run("ip", "address", "add", f"{BEHIND_ROUTER}/32", "dev", "lo")
    run("ip", "link", "add", BRIDGE, "type", "bridge")
    run("ip", "address", "add", f"{PEER}/{PREFIX}", "dev", BRIDGE)
    run("ip", "link", "set", BRIDGE, "up")
    run("ip", "route", "add", ppp_guest.SESSION_NETWORK, "via", ppp_guest.ADDRESS)


def _tap(name):
    tap = open_tunnel(name, IFF_TAP)
    run("ip", "link", "set", name, "master", BRIDGE, "up")
    return tap


def _start_guest(guest, folder):
    tap = _tap(GUEST_TAP)
    subprocess.Popen([*DYING, *ppp_guest.command(guest["kernel"], guest["initramfs"], tap, folder / "console.log",
                                                 folder / "pppd.log")],
                     pass_fds=[tap], stdin=subprocess.DEVNULL, stdout=sys.stderr, stderr=sys.stderr)
    os.close(tap)


def _serve(control_fd, script):
    control = socket.socket(fileno=control_fd)
    folder = Path(script["folder"])
    _bridge()
    tap = _tap(MACHINE_TAP)
    recorder = socket.socket(socket.AF_PACKET, socket.SOCK_RAW, socket.htons(_ETH_P_ALL))
    recorder.bind((MACHINE_TAP, 0))
    socket.send_fds(control, [_TAP_HANDED], [tap])
    os.close(tap)
    if script["guest"]:
        _start_guest(script["guest"], folder)
    servers = _Servers(script)
    recorded = open(folder / "frames", "ab", buffering=0)
    print("ready", flush=True)
    pending = b""
    while True:
        readable, _, _ = select.select([recorder, control], [], [])
        if recorder in readable:
            recorded.write(framed(recorder.recv(MAX_FRAME)))
        if control in readable:
            data = control.recv(_COMMAND_BYTES)
            if not data:
                return
            pending += data
            while b"\n" in pending:
                line, pending = pending.split(b"\n", 1)
                servers.obey(line.decode())
                control.sendall(b"done\n")


if __name__ == "__main__":
    _serve(int(sys.argv[1]), json.loads(sys.argv[2]))
