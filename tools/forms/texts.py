"""The strings of a form set."""

import hii
from translations import LANGUAGES

# Lower ids are for prompts that Foyer knows by their id.
FIRST_FREE_ID = 3000


class Texts:
    def __init__(self):
        self._english = {}
        self._shared = {}
        self._untranslated = set()
        self._next_id = FIRST_FREE_ID

    def add(self, text):
        """The id of a text, which all its uses share."""
        if text not in self._shared:
            self._shared[text] = self._new(text)
        return self._shared[text]

    def add_fixed(self, row, string_id, text):
        if not hii.LANGUAGE_NAME_ID < string_id < FIRST_FREE_ID or string_id in self._english:
            row.fail(f"the prompt id {string_id} is taken, or is not below {FIRST_FREE_ID}")
        self._english[string_id] = text
        return string_id

    def add_live(self, text):
        """An id of its own for a text that the driver replaces at run time."""
        string_id = self._new(text)
        self._untranslated.add(string_id)
        return string_id

    def _new(self, text):
        self._english[self._next_id] = text
        self._next_id += 1
        return self._next_id - 1

    def package(self, translate):
        texts = {key: text if key in self._untranslated else translate(text) for key, text in self._english.items()}
        texts[hii.LANGUAGE_NAME_ID] = LANGUAGES[translate.language]
        return translate.package(texts)
