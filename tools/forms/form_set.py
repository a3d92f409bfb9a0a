"""A form set, compiled from its sources."""

import itertools

import hii

from . import ifr, rows, source
from .expressions import compile_expression
from .ifr import Op, op, words
from .stores import Store
from .texts import Texts

_FIRST_QUESTION_ID = 0x1000


class FormSet:
    def __init__(self, path):
        head = source.read(path)
        head.allow("guid", "title", "help", "class", "subclass", "stores", "pages", "hidden_form")
        self.head, self.guid = head, head["guid"]
        self.texts = Texts()
        stores = source.read(path.parent / head["stores"])
        self.stores = [Store(entry, number) for number, entry in enumerate(stores, 1)]
        self.forms = [form for name in head["pages"] for form in source.read(path.parent / name)]
        self.form_ids = {}
        for form in self.forms:
            form.allow("form", "title", "rows")
            if self.form_ids.setdefault(form.number("form"), form) is not form:
                form.fail(f"there is another form {form['form']}")

        # What the driver may know by name.
        self.named_questions, self.named_texts = {}, {}
        self.current_form = None
        self._fields = {f"{store.name}.{name}": field for store in self.stores for name, field in store.fields.items()}
        self._question_ids = itertools.count(_FIRST_QUESTION_ID)
        self._fields_with_rows = set()
        self._access_levels = {}
        self.package = hii.package(hii.FORMS_PACKAGE, self._compile())

    def field(self, row, name, size=None):
        if name not in self._fields:
            row.fail(f"there is no field {name}")
        if size and self._fields[name].size != size:
            row.fail(f"{name} must be {size} bytes wide")
        return self._fields[name]

    def expression(self, row, text):
        return compile_expression(row, text, lambda name: self._question_id_of(self.field(row, name)))

    def question_id(self, row, field):
        """The id of the question being compiled. Conditions test the first question on a field."""
        first = field and field not in self._fields_with_rows
        question_id = self._question_id_of(field) if first else next(self._question_ids)
        self._fields_with_rows.add(field)
        if "name" in row:
            self._name(self.named_questions, row, question_id)
        if "access" in row:
            self._access_levels[question_id] = row.number("access")
        return question_id

    def live_text(self, row, text):
        return self._name(self.named_texts, row, self.texts.add_live(text))

    def layout(self):
        """The layout file of tools/setup_data."""
        lines = [line for store in self.stores for line in store.layout()]
        lines += [f"access {question} level={level}" for question, level in self._access_levels.items()]
        return "".join(line + "\n" for line in lines)

    @staticmethod
    def _name(names, row, value):
        if names.setdefault(row["name"], value) != value:
            row.fail(f"the name {row['name']} is taken")
        return value

    def _question_id_of(self, field):
        field.question_id = field.question_id or next(self._question_ids)
        return field.question_id

    def _hidden_questions(self):
        unseen = [field for field in self._fields.values() if field not in self._fields_with_rows]
        needed = [field for field in unseen if field.question_id or "default" in field.entry]
        for field in needed:
            self._question_id_of(field)
        return b"".join(rows.hidden_question(self, field) for field in needed)

    def _compile(self):
        bodies = {}
        for self.current_form, form in self.form_ids.items():
            bodies[self.current_form] = b"".join(rows.compile_row(self, row) for row in form.get("rows", []))
        hidden_form = self.head.number("hidden_form")
        if hidden_form not in bodies:
            self.head.fail(f"there is no form {hidden_form}")
        bodies[hidden_form] += self._hidden_questions()

        add, head = self.texts.add, self.head
        scope = b"".join([
            *(op(Op.GUID, hii.guid_bytes(ifr.EXTENSION_GUID) + bytes([extension]) + words(head.number(key)))
              for extension, key in ((ifr.EXTEND_CLASS, "class"), (ifr.EXTEND_SUBCLASS, "subclass"))),
            *(op(Op.DEFAULTSTORE, words(add(""), store)) for store in (ifr.STANDARD_DEFAULTS, ifr.FACTORY_DEFAULTS)),
            *(store.declaration() for store in self.stores if store.fields or store.kind == "driver"),
            *(op(Op.FORM, words(number, add(form["title"])), bodies[number]) for number, form in self.form_ids.items()),
        ])
        classes = bytes([1]) + hii.guid_bytes(ifr.PLATFORM_SETUP_CLASS)
        texts = words(add(head["title"]), add(head["help"]))
        return op(Op.FORM_SET, hii.guid_bytes(self.guid) + texts + classes, scope)
