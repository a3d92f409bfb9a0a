"""A small Linux guest that is a PPPoE access concentrator as Debian ships one: pppoe-server, which starts pppd for
each session, on Debian's own kernel, with an initramfs made here from Debian's binaries and the libraries that
ldd names.

This machine's kernel has no PPP, so pppd needs a kernel of its own. The guest's first serial port is its console,
where busybox's syslogd writes pppoe-server's messages; the second carries pppd's own log, with its debug lines.
"""

import gzip
import re
import shutil
import subprocess
from pathlib import Path

# Within the documentation networks: the concentrator on the servers' network, and the session's two ends.
ADDRESS = "192.0.2.2"
ROUTER = "192.0.2.53"
PREFIX = 24
SESSION_NETWORK = "203.0.113.0/24"
LOCAL, REMOTE = "203.0.113.1", "203.0.113.10"
MAC = "52:54:00:00:00:02"  # Not QEMU's default, which the machine has.
READY = "concentrator: ready"

_BINARIES = ["/usr/sbin/pppd", "/usr/sbin/pppoe-server", "/usr/sbin/pppoe"]
_MODULES = ["kernel/drivers/net/ethernet/intel/e1000/e1000.ko", "kernel/drivers/net/ppp/ppp_async.ko"]
_SHIPPED_OPTIONS = "/etc/ppp/options"  # Of the ppp package, which pppd reads first.
# pppoe-server hands this file to every pppd; Debian ships none, so it holds only what the tests need: the resolver
# that IPCP offers, and pppd's log on the second serial port.
_SERVER_OPTIONS = "ms-dns {dns}\ndebug\nlogfile /dev/ttyS1\n"
_MEMORY_MIB = 256

_INIT = f"""#!/bin/busybox sh
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mkdir -p /dev/pts /var/lock /var/run /run /tmp
mount -t devpts devpts /dev/pts
for module in $(cat /modules); do insmod "$module"; done
ip link set lo up
ip link set eth0 up
ip address add {ADDRESS}/{PREFIX} dev eth0
ip route add default via {ROUTER}
echo 1 > /proc/sys/net/ipv4/ip_forward
syslogd -O /dev/ttyS0
pppoe-server -I eth0 -L {LOCAL} -R {REMOTE}
echo "{READY}"
while true; do sleep 3600; done
"""


def kernel():
    """Debian's newest installed kernel, with its release."""
    kernels = sorted((path for path in Path("/boot").glob("vmlinuz-*-amd64")
                      if (Path("/lib/modules") / path.name.removeprefix("vmlinuz-")).is_dir()),
                     key=lambda path: path.stat().st_mtime)
    if not kernels:
        raise RuntimeError("the guest needs Debian's kernel: the package linux-image-amd64")
    return kernels[-1], kernels[-1].name.removeprefix("vmlinuz-")


def _libraries(binary):
    found = re.findall(r"(/\S+) \(0x", subprocess.run(["ldd", binary], capture_output=True, text=True,
                                                      check=True).stdout)
    return [path for path in found if Path(path).exists()]


def _copy(source, root):
    target = root / source.lstrip("/")
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copy2(Path(source).resolve(), target)


def _modules(release):
    """The modules to load, each behind those that it needs, as modules.dep lists them."""
    base = Path("/lib/modules") / release
    needs = {}
    for line in (base / "modules.dep").read_text().splitlines():
        module, _, rest = line.partition(":")
        needs[module] = rest.split()
    ordered = []

    def add(module):
        for needed in reversed(needs[module]):
            add(needed)
        if module not in ordered:
            ordered.append(module)

    for module in _MODULES:
        add(module)
    return [str(base / module) for module in ordered]


def build(folder, authentication, login, password, dns=ROUTER):
    """Makes the initramfs in `folder` for "pap" or "chap" with one account, and returns (kernel, initramfs)."""
    vmlinuz, release = kernel()
    root = Path(folder) / "root"
    shutil.rmtree(root, ignore_errors=True)
    for folder_name in ["bin", "dev", "proc", "sys", "etc/ppp"]:
        (root / folder_name).mkdir(parents=True, exist_ok=True)
    shutil.copy2("/bin/busybox", root / "bin/busybox")
    for binary in _BINARIES:
        for path in [binary, *_libraries(binary)]:
            _copy(path, root)
    modules = _modules(release)
    for module in modules:
        _copy(module, root)
    (root / "modules").write_text("\n".join(modules) + "\n")
    _copy(_SHIPPED_OPTIONS, root)
    (root / "etc/ppp/pppoe-server-options").write_text(_SERVER_OPTIONS.format(dns=dns))
    # pppd asks for the one method that it holds a secret for.
    secret = f'"{login}" * "{password}" *\n'
    secrets = root / "etc/ppp" / {"pap": "pap-secrets", "chap": "chap-secrets"}[authentication]
    secrets.write_text(secret)
    secrets.chmod(0o600)
    (root / "init").write_text(_INIT)
    (root / "init").chmod(0o755)
    names = subprocess.run(["find", ".", "-mindepth", "1"], cwd=root, check=True, capture_output=True).stdout
    files = subprocess.run(["cpio", "--quiet", "-o", "-H", "newc"], input=names, cwd=root, check=True,
                           capture_output=True).stdout
    initramfs = Path(folder) / "initramfs.gz"
    initramfs.write_bytes(gzip.compress(files, compresslevel=1))
    shutil.rmtree(root)
    return vmlinuz, initramfs


def command(vmlinuz, initramfs, tap, console, pppd_log):
    """QEMU's command line for the guest on an open tap device."""
    return ["qemu-system-x86_64", "-machine", "q35", "-accel", "tcg", "-m", str(_MEMORY_MIB), "-nodefaults",
            "-no-user-config", "-display", "none", "-no-reboot", "-kernel", str(vmlinuz), "-initrd", str(initramfs),
            "-append", "console=ttyS0 panic=-1 quiet", "-serial", f"file:{console}", "-serial", f"file:{pppd_log}",
            "-netdev", f"tap,id=net,fd={tap}", "-device", f"e1000,netdev=net,mac={MAC},romfile="]
