"""Setup and drive passwords, at POST and in setup."""

import hashlib
import os

import pytest

from harness import Drive, device_paths, loader, probe, variables

MEMORY_SIZE = 512 << 20
ROUNDS = 20000
LEFT_BEHIND = 7


def stored(password):
    """A password's field: the salt, then the start of the digest of the padded upper-case text."""
    salt = os.urandom(16)
    return salt + hashlib.pbkdf2_hmac("sha256", password.upper().encode("utf-16-le").ljust(40, b"\0"), salt, ROUNDS, 24)


def both_passwords():
    return variables.passwords(user=stored("just visiting"), administrator=stored("my pass+1"))


def stick(program="report_boot"):
    return Drive({"EFI/BOOT/BOOTX64.EFI": loader(program)})


def enter(machine, prompt, password):
    machine.wait_for_text(prompt)
    machine.type(password)
    machine.press("enter", settle=False)


def enter_wrong(machine, prompt, answer="Invalid Password"):
    enter(machine, prompt, "no")
    machine.wait_for_text(answer)
    machine.press("enter", settle=False)
    machine.wait_for_text_gone(answer)


def used_memory(machine):
    """The guest's memory without its blank stretches."""
    dump = machine.folder / "memory"
    machine.execute("pmemsave", val=0, size=MEMORY_SIZE, filename=str(dump))
    blank = bytes(1 << 16)
    with dump.open("rb") as file:
        return b"".join(stretch for stretch in iter(lambda: file.read(len(blank)), b"") if stretch != blank)


def traces(machine, *passwords):
    """The places that hold one of the passwords, in any form in which Foyer has handled it.

    The platform's keyboard driver keeps its last keystrokes in a queue of its own, which Foyer cannot reach.
    """
    texts = {text for password in passwords for text in (password, password.upper())}
    # A string that grows leaves the start of its text behind, in the buffer that it outgrew.
    texts |= {text[:LEFT_BEHIND] for text in texts}
    forms = {text.encode(encoding) for text in texts for encoding in ("ascii", "utf-16-le")}
    forms |= {bytes(byte ^ pad for byte in form) for form in forms for pad in (0x36, 0x5C)}  # HMAC's padded keys.
    places = {"memory": used_memory(machine), "store": machine.vars_path.read_bytes(), "log": machine.log.encode()}
    assert "Invalid Password".encode("utf-16-le") in places["memory"], "the dump lacks Foyer's own memory"
    return [(name, form) for name, data in places.items() for form in forms if form in data]


def test_the_administrator_password_gives_full_access_and_leaves_no_trace(boot):
    machine = boot(drives=[stick("password_thief")], variables=[variables.timeout(0), both_passwords()])
    enter(machine, "Enter Password", "nearly my pass")
    machine.wait_for_text("Invalid Password")
    machine.press("enter")
    enter(machine, "Enter Password", "MY pass+1")

    machine.wait_for_log("Thief: read refused, delete refused")
    assert len(machine.variable("ZELVRXSetup")) == 81
    assert traces(machine, "nearly my pass", "MY pass+1") == []


@pytest.mark.parametrize("request_by", ["delete", "f8", "variable"])
def test_the_user_password_boots_but_never_reaches_setup(boot, request_by):
    request = [variables.setup_request(), variables.timeout(0)] if request_by == "variable" else [
        variables.timeout(variables.WAIT_FOR_A_KEY)]
    machine = boot(drives=[stick()], variables=[both_passwords(), *request])
    enter(machine, "Enter Password", "just visiting")
    if request_by != "variable":
        # A refused request that came before the wait began does not end it.
        machine.wait_until(lambda: machine.send_key(request_by) or "Loader:" in machine.log, "a boot", interval=0.5)

    # A boot that returns starts over.
    for _ in range(3):
        machine.wait_for_log("Loader: SystemAccess 1")
    assert "entering setup" not in machine.log


def test_a_lone_user_password_gives_full_access(boot):
    machine = boot(drives=[stick()], variables=[variables.timeout(0), variables.passwords(user=stored("alone"))])
    enter(machine, "Enter Password", "alone")
    machine.wait_for_log("Loader: SystemAccess 0")
    machine.wait_for_log("POST: entering setup")


def test_three_wrong_entries_boot_nothing(boot):
    machine = boot(drives=[stick()], variables=[variables.timeout(0), both_passwords()])
    enter_wrong(machine, "Enter Password")
    enter_wrong(machine, "Enter Password")
    enter(machine, "Enter Password", "no")
    machine.wait_for_log("No valid password was given")

    enter(machine, "Invalid Password", "my pass+1")
    machine.press("delete")
    assert "Invalid Password" in machine.screen()
    assert "Boot manager: starting POST" not in machine.log


def test_a_password_set_in_setup_is_salted_and_outlasts_the_defaults(boot):
    machine = probe.start(boot, "save-user-defaults", "set|User Password|just visiting",
                          "set|Administrator Password|my pass+1", "save", network=False)
    assert "save: Success" in probe.report(machine)
    first = machine.variable("ZELVRXSetup")

    # The same password once more, then the defaults, which leave the passwords alone.
    machine.power_off()
    machine.power_on([probe.script("access", "set|Administrator Password|my pass+1", "defaults", "save")])
    enter(machine, "Enter Password", "MY PASS+1")
    lines = probe.report(machine)
    assert "access|0" in lines and "save: Success" in lines
    again = machine.variable("ZELVRXSetup")
    assert again[:40] == first[:40] and again[40:80] != first[40:80]

    machine.restart([probe.script("user-defaults", "save")])
    enter(machine, "Enter Password", "just visiting")
    assert "save: Success" in probe.report(machine)
    assert machine.variable("ZELVRXSetup") == again

    forms = {text.encode(encoding) for text in ("my pass+1", "MY PASS+1", "JUST VISITING")
             for encoding in ("ascii", "utf-16-le")}
    assert [form for form in forms if form in first + again] == []
    assert "pass+1" not in machine.log.lower()


ADMINISTRATOR = slice(40, 80)
TABS = (0, 80, 837, 25)  # the tab bar of the Advanced frame


def enter_setup_with(machine, password):
    """Del at POST, then the password that setup asks for."""
    machine.press_at_post("del")
    enter(machine, "Enter Password", password)
    machine.wait_for_setup()


def open_password_dialog(machine, prompt="Administrator Password"):
    """From any page of the Advanced frame. The Main tab comes back to the sub-page that it last showed; the tab,
    not the way back of a sub-page, which also reads "Main" and would leave the page while it is looked at."""
    machine.click(machine.wait_for_text("Main", region=TABS))
    # By text, so that a row is clicked where it comes to rest and not where it was seen sliding in.
    if prompt not in machine.settle():
        machine.click("Security")
    machine.click(prompt)
    machine.wait_for_text("Create New Password")


def fill_password_dialog(machine, *texts):
    """Types each text into the next entry, and presses Ok."""
    for text in texts:
        machine.type(text)
        machine.press("enter")
    machine.click(machine.wait_for_text("Ok", region=(0, 500, 1024, 100)))


def confirm(machine, question):
    machine.wait_for_text(question)
    machine.press("enter")
    machine.wait_for_text_gone(question)


def save_and_reset(machine):
    machine.press("f10")
    machine.wait_for_text("Save configuration and reset?")
    machine.press("enter")
    machine.wait_for_reset()
    # The store may be compacted early in the next boot, while the chip read then holds the variables in its spare
    # block; by the time Foyer starts, the store is whole again.
    machine.wait_for_log("Foyer: entry")


def test_the_administrator_password_set_in_setup_opens_it_after_a_power_cycle_and_outlasts_the_defaults(boot):
    machine = boot(variables=[variables.timeout(variables.WAIT_FOR_A_KEY)])
    machine.enter_setup()
    machine.click("Exit")
    machine.click(machine.wait_for_text("Save as User Defaults"))
    confirm(machine, "Save configuration?")
    open_password_dialog(machine)
    assert "Enter Current Password" not in machine.screen()
    fill_password_dialog(machine, "my pass+1", "my pass+1")
    machine.wait_for_text_gone("Create New Password")
    save_and_reset(machine)
    first = machine.variable("ZELVRXSetup")
    assert len(first) == 81 and any(first[ADMINISTRATOR])

    # A wrong current password changes nothing; the same password once more is stored anew. The defaults, of
    # the board and of the user, keep it.
    machine.restart()
    enter_setup_with(machine, "MY PASS+1")
    open_password_dialog(machine)
    fill_password_dialog(machine, "my pass+2", "other one", "other one")
    machine.wait_for_text("Invalid Current Password. Retry?")
    machine.press("esc")
    machine.wait_for_text_gone("Invalid Current Password")
    open_password_dialog(machine)
    fill_password_dialog(machine, "my pass+1", "my pass+1", "my pass+1")
    machine.wait_for_text_gone("Create New Password")
    machine.press("f5")
    confirm(machine, "Load Optimized Defaults?")
    save_and_reset(machine)
    again = machine.variable("ZELVRXSetup")
    assert again[ADMINISTRATOR] != first[ADMINISTRATOR] and any(again[ADMINISTRATOR])

    enter_setup_with(machine, "my pass+1")
    machine.click("Exit")
    machine.click(machine.wait_for_text("Restore User Defaults"))
    confirm(machine, "Restore User Defaults?")
    save_and_reset(machine)
    assert machine.variable("ZELVRXSetup") == again

    # Typed at the prompt and in the dialog, the passwords leave no trace once a loader has started.
    machine.drives.append(stick("password_thief"))
    machine.restart()
    enter_setup_with(machine, "My Pass+1")
    open_password_dialog(machine)
    fill_password_dialog(machine, "nearly my pass", "zebra 42x quokka", "zebra 42x quokka")
    machine.wait_for_text("Invalid Current Password. Retry?")
    machine.press("esc")
    machine.wait_for_text_gone("Invalid Current Password")
    machine.press("esc")
    machine.wait_for_text("BIOS Information")
    machine.press("esc")
    confirm(machine, "Quit without saving?")
    machine.wait_for_log("Thief: read refused, delete refused")
    assert traces(machine, "My Pass+1", "nearly my pass", "zebra 42x quokka") == []


def test_the_right_current_password_with_no_new_one_clears_it_after_the_question(boot):
    machine = boot(variables=[variables.timeout(variables.WAIT_FOR_A_KEY), both_passwords()])
    enter(machine, "Enter Password", "my pass+1")
    machine.press_at_post("del")
    machine.wait_for_setup()
    open_password_dialog(machine)
    fill_password_dialog(machine, "MY PASS+1")
    machine.wait_for_text("Clear Old Password. Continue?")
    machine.press("enter")
    machine.wait_for_text_gone("Clear Old Password")
    save_and_reset(machine)
    cleared = machine.variable("ZELVRXSetup")
    assert not any(cleared[ADMINISTRATOR]) and any(cleared[:40])

    # The user password alone now gives full access, and setup.
    enter(machine, "Enter Password", "just visiting")
    machine.press_at_post("del")
    machine.wait_for_setup()
    machine.wait_for_text("BIOS Information")


def boot_locked(boot, program):
    """A machine whose first option is on the locked disk, and whose second is a stick."""
    disk = Drive({"os.efi": loader(program)}, bus="sata")
    option = variables.boot_option(5, "OS", device_paths.file_on(disk, "os.efi"))
    return boot(drivers=["locked_drive"], drives=[disk, stick()],
                variables=[variables.timeout(0), variables.boot_order(5), option])


def test_the_master_password_opens_a_locked_drive_and_leaves_no_trace(boot):
    machine = boot_locked(boot, "password_thief")
    machine.wait_for_text("P0:Locked Disk")
    for _ in range(3):
        enter_wrong(machine, "Enter User password:")
    enter(machine, "Enter Master password:", "skeleton key")

    machine.wait_for_log("Thief:")
    assert traces(machine, "skeleton key") == []


def test_a_drive_stays_locked_after_five_wrong_passwords_and_the_boot_goes_on(boot):
    machine = boot_locked(boot, "report_boot")
    for _ in range(3):
        enter_wrong(machine, "Enter User password:")
    enter_wrong(machine, "Enter Master password:")
    enter_wrong(machine, "Enter Master password:", answer="Invalid Password. HDD is Locked")

    machine.wait_for_log("Boot0005 returned: Not Found")
    machine.wait_for_log("Loader: Boot0000")
