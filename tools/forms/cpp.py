"""What the board's drivers need to know of the forms, as C++."""

from .stores import default_image


def _namespace(name, lines):
    return f"namespace {name} {{\n" + "".join(f"inline constexpr {line};\n" for line in lines) + "}\n"


def _array(name, data):
    return f"constexpr uint8_t {name}[] = {{{','.join(map(str, data))}}};\n"


def _variable(store):
    return f'{{u"{store.name}", "{store.guid}"_guid}}'


def header(forms):
    fields = [
        _namespace(f"board::field::{store.name}", [
            f"StoreField k{name}{{{_variable(store)}, {field.offset}, {field.size}}}"
            for name, field in store.fields.items()
        ])
        for store in forms.stores
    ]
    return "".join([
        '// Generated from the forms.\n#pragma once\n\n#include "board/forms/stores.h"\n\n',
        _namespace("board::question",
                   [f"efi::QuestionId k{name} = {value}" for name, value in forms.named_questions.items()]),
        _namespace("board::text", [f"efi::StringId k{name} = {value}" for name, value in forms.named_texts.items()]),
        *fields,
    ])


def definitions(forms):
    own = [store for store in forms.stores if store.kind == "driver"]
    records = "".join(
        f"{{{_variable(store)}, efi::VariableAttributes::FromBits({store.attributes}), k{store.name}}},\n"
        for store in own)
    return "".join([
        '// Generated from the forms.\n#include "board/forms/stores.h"\n\nnamespace board {\nnamespace {\n',
        *(_array(f"k{store.name}", store.defaults[0]) for store in own),
        _array("kStandardImage", default_image(forms.stores, 0)),
        _array("kFactoryImage", default_image(forms.stores, 1)),
        f"constexpr Store kRecords[] = {{\n{records}}};\n}}\n",
        "constinit const std::span<const Store> kStores = kRecords;\n",
        "constinit const ByteSpan kStandardDefaults = kStandardImage;\n",
        "constinit const ByteSpan kFactoryDefaults = kFactoryImage;\n}\n",
    ])
