"""The form sets that the platform's drivers and iPXE publish, as the HII database exports them, become seeds of the
forms fuzzer, which make test replays and make fuzz starts from."""

import importlib.util

from harness import IPXE_CARDS, Drive, loader, variables
from harness.drives import REMOVABLE_MEDIA_LOADER
from harness.firmware import BUILD, ROOT

SEED_FOLDERS = [BUILD / preset / "generated" / "corpus" / "forms" for preset in ("host", "fuzz")]
IPXE_TEXT = "iPXE".encode("utf-16-le")


def form_set_bodies():
    spec = importlib.util.spec_from_file_location("form_set_bodies", ROOT / "tests" / "fuzz" / "form_set_bodies.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def test_the_platforms_and_ipxes_form_sets_become_seeds_of_the_forms_fuzzer(boot):
    drive = Drive({REMOVABLE_MEDIA_LOADER: loader("form_dump")})
    machine = boot(variables=[variables.timeout(0), variables.network_stack()], drives=[drive], cards=IPXE_CARDS)
    machine.wait_for_log("Form dump: ")
    lists = {path: data for path, data in drive.files().items() if path.startswith("forms")}
    assert machine.log.count(f"Form dump: {len(lists)} package lists") == 1

    bodies = form_set_bodies()
    seeds = {f"platform-{path.split('.')[0]}-{number}": body for path, data in sorted(lists.items())
             for package in bodies.packages(data) for number, body in enumerate(bodies.form_set_bodies(package))}
    # The network stack's, the RAM disk's and the others', and one for each card.
    assert len(seeds) >= 6
    assert sum(IPXE_TEXT in data for data in lists.values()) == len(IPXE_CARDS)
    for folder in SEED_FOLDERS:
        if folder.parent.parent.exists():
            folder.mkdir(parents=True, exist_ok=True)
            for name, body in seeds.items():
                (folder / name).write_bytes(body)
