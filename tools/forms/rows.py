"""One function for each kind of row; each gives the row's opcodes. board/forms/README.md describes the language."""

from . import ifr
from .ifr import Op, op, words

SEPARATOR_PROMPT = ":--:"
TEMPLATE_MARK = 0xFFFF

_ROW_KEYS = ("help", "name", "prompt_id", "hide_if", "grey_if", "for_each", "command")
_QUESTION_KEYS = (*_ROW_KEYS, "flags", "access", "refresh", "refuse_if", "refusal")
_STORED_KEYS = (*_QUESTION_KEYS, "field")
_DEFAULT_KEYS = (*_STORED_KEYS, "default", "factory")
_UTF16_SIZE = 2


def _statement(forms, row, prompt):
    fixed = "prompt_id" in row
    prompt_id = forms.texts.add_fixed(row, row.number("prompt_id"), prompt) if fixed else forms.texts.add(prompt)
    return words(prompt_id, forms.texts.add(row["help"]))


def _question(forms, row, code, prompt, tail, scope=b"", field=None):
    question_id = forms.question_id(row, field)
    flags = sum(row.pick(ifr.QUESTION_FLAGS, name) for name in set(row.get("flags", [])))
    if field and field.store.needs_reset:
        flags |= ifr.QUESTION_FLAGS["reset"]
    storage = words(field.store.id, field.offset) if field else words(0, ifr.NO_OFFSET)
    if "refresh" in row:
        scope += op(Op.REFRESH, bytes([row.number("refresh")]))
    if "refuse_if" in row:
        scope += op(Op.NO_SUBMIT_IF, words(forms.texts.add(row["refusal"])), forms.expression(row, row["refuse_if"]))
    header = _statement(forms, row, prompt) + words(question_id) + storage + bytes([flags])
    return op(code, header + tail, scope or None)


def _number_type(row, field):
    if field.size not in ifr.NUMBER_TYPES:
        row.fail(f"{field.name} is not 1, 2, 4 or 8 bytes wide")
    return ifr.NUMBER_TYPES[field.size]


def _defaults(row, field, value_of):
    """The standard and the factory default of a row, which go into the default images too."""
    values = value_of(row["default"]), value_of(row.get("factory", row["default"]))
    field.set_default(*(ifr.number(value, field.size) for value in values))
    return values


def _number_defaults(field, values):
    kind = bytes([ifr.NUMBER_TYPES[field.size]])
    stores = ifr.STANDARD_DEFAULTS, ifr.FACTORY_DEFAULTS
    return b"".join(op(Op.DEFAULT, words(store) + kind + ifr.number(value, field.size))
                    for store, value in zip(stores, values))


def _options(row):
    """The value of each option by its text. A list counts from 0."""
    options = row["options"]
    if isinstance(options, list):
        return {text: value for value, text in enumerate(options)}
    return {text: row.to_number(value) for text, value in options.items()}


def _option(text_id, value, width, flags=0):
    return op(Op.ONE_OF_OPTION, words(text_id) + bytes([flags, ifr.NUMBER_TYPES[width]]) + ifr.number(value, width))


def _range(field, minimum, maximum, step):
    return b"".join(ifr.number(value, field.size) for value in (minimum, maximum, step))


def subtitle(forms, row, text):
    row.allow("subtitle", "hide_if")
    return op(Op.SUBTITLE, words(forms.texts.add(text), 0) + bytes(1))


def separator(forms, row, _):
    row.allow("separator", "hide_if")
    return op(Op.TEXT, words(forms.texts.add(SEPARATOR_PROMPT), 0, 0))


def text(forms, row, prompt):
    row.allow("text", "value", *_ROW_KEYS)
    value = row.get("value", "")
    statement = _statement(forms, row, prompt)
    shown = forms.live_text(row, value) if "name" in row else forms.texts.add(value)
    return op(Op.TEXT, statement + words(shown))


def link(forms, row, prompt):
    row.allow("link", "form", *_QUESTION_KEYS)
    target = row.number("form", forms.current_form)
    if target not in forms.form_ids:
        row.fail(f"there is no form {target}")
    return _question(forms, row, Op.REF, prompt, words(target))


def choice(forms, row, prompt):
    row.allow("choice", "options", "live", *_DEFAULT_KEYS)
    field, options = forms.field(row, row["field"]), _options(row)
    flags = _number_type(row, field) | ifr.DISPLAY_FLAGS["decimal"]
    standard = factory = None
    if field.store.has_defaults:
        standard, factory = _defaults(row, field, lambda name: row.pick(options, name))
    scope = b""
    for name, value in options.items():
        marks = ifr.OPTION_DEFAULT * (value == standard) | ifr.OPTION_FACTORY_DEFAULT * (value == factory)
        text_id = forms.live_text(row, name) if name == row.get("live") else forms.texts.add(name)
        scope += _option(text_id, value, field.size, marks)
    limits = _range(field, min(options.values()), max(options.values()), 0)
    return _question(forms, row, Op.ONE_OF, prompt, bytes([flags]) + limits, scope, field)


def switch(forms, row, prompt):
    row.allow("switch", *_DEFAULT_KEYS)
    field = forms.field(row, row["field"], size=1)
    standard, factory = _defaults(row, field, lambda name: row.pick({"off": 0, "on": 1}, name))
    flags = ifr.CHECKBOX_DEFAULT * standard | ifr.CHECKBOX_FACTORY_DEFAULT * factory
    return _question(forms, row, Op.CHECKBOX, prompt, bytes([flags]), field=field)


def number(forms, row, prompt):
    row.allow("number", "min", "max", "step", "display", *_DEFAULT_KEYS)
    field = forms.field(row, row["field"])
    flags = _number_type(row, field) | row.pick(ifr.DISPLAY_FLAGS, row.get("display", "decimal"))
    minimum, maximum = row.number("min"), row.number("max")
    defaults = _defaults(row, field, row.to_number)
    if not all(minimum <= value <= maximum for value in defaults):
        row.fail("the default lies outside the range")
    limits = _range(field, minimum, maximum, row.number("step", 1))
    return _question(forms, row, Op.NUMERIC, prompt, bytes([flags]) + limits, _number_defaults(field, defaults), field)


def string(forms, row, prompt):
    row.allow("string", "min", "default", *_STORED_KEYS)
    field = forms.field(row, row["field"])
    default = row.get("default", "").encode("utf-16-le")
    if len(default) > field.size:
        row.fail("the default is longer than the field")
    field.set_default(default)
    sizes = bytes([row.number("min", 0), field.size // _UTF16_SIZE, 0])
    return _question(forms, row, Op.STRING, prompt, sizes, field=field)


def password(forms, row, prompt):
    row.allow("password", "min", *_STORED_KEYS)
    field = forms.field(row, row["field"])
    sizes = words(row.number("min", 0), field.size // _UTF16_SIZE)
    return _question(forms, row, Op.PASSWORD, prompt, sizes, field=field)


def order(forms, row, prompt):
    """An ordered list of one byte for each option; by default they stand as they are written."""
    row.allow("order", "options", *_STORED_KEYS)
    options = _options(row)
    field = forms.field(row, row["field"], size=len(options))
    field.set_default(bytes(options.values()))
    scope = b"".join(_option(forms.texts.add(name), value, 1) for name, value in options.items())
    return _question(forms, row, Op.ORDERED_LIST, prompt, bytes([len(options), 0]), scope, field)


def action(forms, row, prompt):
    row.allow("action", *_QUESTION_KEYS)
    return _question(forms, row, Op.ACTION, prompt, words(0))


def date(forms, row, prompt):
    row.allow("date", *_QUESTION_KEYS)
    return _question(forms, row, Op.DATE, prompt, bytes([ifr.CLOCK_STORAGE]))


def time(forms, row, prompt):
    row.allow("time", *_QUESTION_KEYS)
    return _question(forms, row, Op.TIME, prompt, bytes([ifr.CLOCK_STORAGE]))


def reset_button(forms, row, prompt):
    row.allow("reset_button", *_ROW_KEYS)
    return op(Op.RESET_BUTTON, _statement(forms, row, prompt) + words(ifr.STANDARD_DEFAULTS), b"")


_KINDS = {
    kind.__name__: kind
    for kind in (subtitle, separator, text, link, choice, switch, number, string, password, order, action, date, time,
                 reset_button)
}


def compile_row(forms, row):
    """A row inside the conditions that it names. Its first key is its kind."""
    kind, prompt = next(iter(row.items()))
    try:
        opcodes = row.pick(_KINDS, kind)(forms, row, prompt)
    except OverflowError:
        row.fail("a value does not fit its field")
    template = f"{row['for_each']} == {TEMPLATE_MARK}" if "for_each" in row else None
    # From the inside out: Foyer looks for a template's or a command's comparison in the outermost condition.
    for code, condition in (
        (Op.GRAY_OUT_IF, row.get("grey_if")),
        (Op.SUPPRESS_IF, row.get("hide_if")),
        (Op.SUPPRESS_IF, row.get("command") or template),
    ):
        if condition:
            opcodes = op(code, scope=forms.expression(row, condition) + opcodes)
    return opcodes


def hidden_question(forms, field):
    """A question for a field without a row, so that conditions can test it and defaults reach it."""
    kind = _number_type(field.entry, field)
    if "default" in field.entry:
        defaults = _number_defaults(field, _defaults(field.entry, field, field.entry.to_number))
    else:
        # Its default is its present value: loading defaults must not clear a count or a status.
        itself = op(Op.VALUE, scope=op(Op.QUESTION_REF1, words(field.question_id)))
        defaults = op(Op.DEFAULT, words(ifr.STANDARD_DEFAULTS) + bytes([ifr.TYPE_OTHER]), itself)
    blank = forms.texts.add("")
    header = words(blank, blank, field.question_id, field.store.id, field.offset) + bytes(1)
    largest = int.from_bytes(b"\xff" * field.size, "little")
    flags = bytes([kind | ifr.DISPLAY_FLAGS["decimal"]])
    question = op(Op.NUMERIC, header + flags + _range(field, 0, largest, 0), defaults)
    return op(Op.SUPPRESS_IF, scope=op(Op.TRUE) + question)
