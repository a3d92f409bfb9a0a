"""Key names, and their codes in QEMU for a US keyboard."""

_NAMED = {"enter": "ret", "del": "delete", "space": "spc", "pageup": "pgup", "pagedown": "pgdn", "escape": "esc"}
_PLAIN = {" ": "spc", "\n": "ret", "\t": "tab", "-": "minus", "=": "equal", "[": "bracket_left", "]": "bracket_right",
          "\\": "backslash", ";": "semicolon", "'": "apostrophe", "`": "grave_accent", ",": "comma", ".": "dot",
          "/": "slash"}
_SHIFTED = dict(zip('~!@#$%^&*()_+{}|:"<>?', "`1234567890-=[]\\;',./"))


def key_codes(key):
    """The keys to hold, in order, for a character ("A", "+"), a name ("f10", "up") or a chord ("shift+tab")."""
    if len(key) == 1:
        unshifted = _SHIFTED.get(key, key.lower())
        return ["shift"] * (unshifted != key) + [_PLAIN.get(unshifted, unshifted)]
    return [_NAMED.get(name, name) for name in key.lower().split("+")]
