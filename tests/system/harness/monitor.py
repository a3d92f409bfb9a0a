"""QEMU's machine protocol (QMP), over a socket that only this process holds."""

import json

_REPLY_SECONDS = 120


class MonitorClosed(Exception):
    pass


class Monitor:
    def __init__(self, connection):
        connection.settimeout(_REPLY_SECONDS)
        self._connection = connection
        self._lines = connection.makefile("rb")
        self.events = []
        self._receive()
        self.execute("qmp_capabilities")

    def execute(self, command, **arguments):
        try:
            self._connection.sendall(json.dumps({"execute": command, "arguments": arguments}).encode())
            while "event" in (reply := self._receive()):
                self.events.append(reply["event"])
        except ConnectionError as error:
            raise MonitorClosed from error
        if "error" in reply:
            raise RuntimeError(f"QEMU refused {command}: {reply['error']['desc']}")
        return reply["return"]

    def close(self):
        self._lines.close()
        self._connection.close()

    def _receive(self):
        try:
            line = self._lines.readline()
        except ConnectionError as error:
            raise MonitorClosed from error
        if not line:
            raise MonitorClosed
        return json.loads(line)
