"""The YAML sources, as entries that know where they were written."""

import yaml


class FormError(Exception):
    """A fault in the forms, worded for whoever wrote them."""


class Entry(dict):
    """A mapping of the source. Every scalar is a text: "Off" and "No" are options, not booleans."""

    where = ""

    def fail(self, message):
        raise FormError(f"{self.where}: {message}")

    def __missing__(self, key):
        self.fail(f"'{key}' is missing")

    def allow(self, *keys):
        for key in self:
            if key not in keys:
                self.fail(f"'{key}' does not belong here; expected one of {', '.join(keys)}")

    def to_number(self, text):
        try:
            return int(text, 0)
        except (TypeError, ValueError):
            self.fail(f"{text!r} is not a number")

    def number(self, key, default=None):
        return default if default is not None and key not in self else self.to_number(self[key])

    def pick(self, choices, name):
        """What the dictionary `choices` holds for a name that this entry uses."""
        if name not in choices:
            self.fail(f"{name!r} is none of {', '.join(choices)}")
        return choices[name]


def _convert(node, path):
    if isinstance(node, yaml.ScalarNode):
        return node.value
    if isinstance(node, yaml.SequenceNode):
        return [_convert(item, path) for item in node.value]
    entry = Entry()
    entry.where = f"{path}:{node.start_mark.line + 1}"
    for key, value in node.value:
        if key.value in entry:
            entry.fail(f"'{key.value}' stands here twice")
        entry[key.value] = _convert(value, path)
    for key, value in entry.pop("<<", {}).items():
        entry.setdefault(key, value)
    return entry


def read(path):
    try:
        with path.open(encoding="utf-8") as file:
            return _convert(yaml.compose(file, Loader=yaml.BaseLoader), path)
    except yaml.YAMLError as error:
        raise FormError(str(error)) from None
