"""Checks that each layer includes only from itself and the layers below it, and calls up only through its upcalls.h.

Usage: check_layers.py SOURCE_FOLDER [--libraries FOLDER] LAYER...
(the layers from the bottom up, as cmake/layers.cmake lists them)

Includes: the board meets Foyer only through protocols, variables and files, so it may include the lowest layer and
itself only. Generated headers (strings, pictures, build settings) belong to no layer and may be included anywhere.

Calls: with --libraries, the folder that holds the host build's library of each layer (libfoyer_LAYER.a), each
symbol that a layer's library uses and does not define is looked up among the definitions of the others. One that
only a higher layer defines is an upward call, and must be declared in the calling layer's upcalls.h; one that no
layer of ours defines belongs to the toolchain or the test firmware and is not judged.

A declaration in an upcalls.h that its layer does not call upward is reported too, as it hides where the call is.

Prints each include and call that breaks the order, and exits with 1 if there is one.
"""

import argparse
import concurrent.futures
import pathlib
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".cpp", ".inc"}
# Folders of the tree that no layer may include from.
OUTSIDE = ("board", "tests", "tools")
UPCALLS = "upcalls.h"
# What a declaration in upcalls.h may name: a function, or an object declared extern.
DECLARED_FUNCTION = re.compile(r"\b([A-Za-z_]\w*)\s*\(")
DECLARED_OBJECT = re.compile(r"^\s*extern\b[^;(]*?\b([A-Za-z_]\w*)\s*;", re.MULTILINE)
# Symbol kinds of nm that define something; "U" uses it.
DEFINED_KINDS = set("TtDdBbRrVvWwuGgSsCi")


def allowed_folders(layers):
    """Maps each folder to the folders that it may include from."""
    allowed = {layer: set(layers[:rank + 1]) for rank, layer in enumerate(layers)}
    allowed["board"] = {layers[0], "board"}
    return allowed


def include_violations(root, layers):
    known = set(layers) | set(OUTSIDE)
    for folder, may_include in allowed_folders(layers).items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES:
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1).split("/", 1)[0]
                if target in known and target not in may_include:
                    yield f"{path.relative_to(root)}:{number}: {folder} includes {match.group(1)}"


def list_symbols(library):
    """`nm -P` of the library's external symbols; None when nm fails."""
    run = subprocess.run(["nm", "-P", "--extern-only", str(library)], capture_output=True, text=True)
    return run.stdout if run.returncode == 0 else None


def library_symbols(listing):
    """The symbols that a static library defines, and those that it uses without defining them, from `nm -P`."""
    defined, used = set(), set()
    for line in listing.splitlines():
        fields = line.split()
        if len(fields) < 2 or len(fields[1]) != 1:
            continue  # the name of a member object
        if fields[1] == "U":
            used.add(fields[0])
        elif fields[1] in DEFINED_KINDS:
            defined.add(fields[0])
    return defined, used - defined


def demangled(symbols):
    if not symbols:
        return {}
    output = subprocess.run(["c++filt"], input="\n".join(symbols), check=True, capture_output=True, text=True).stdout
    return dict(zip(symbols, output.splitlines()))


def unqualified_name(demangled_symbol):
    """`RunGraphicalSetup` of `foyer::RunGraphicalSetup()`, `gHookTable` of `foyer::gHookTable`."""
    name, depth = "", 0
    for character in demangled_symbol:  # drop the parameters and template arguments
        if character in "(<":
            depth += 1
        elif character in ")>":
            depth -= 1
        elif depth == 0:
            name += character
    return name.rsplit("::", 1)[-1].strip()


def declared_upcalls(root, layer):
    path = root / layer / UPCALLS
    if not path.exists():
        return set()
    text = re.sub(r"//.*", "", path.read_text(encoding="utf-8"))
    return set(DECLARED_FUNCTION.findall(text)) | set(DECLARED_OBJECT.findall(text))


def upward_calls(symbols, layers):
    """Each (layer, symbol, higher layer) where a layer uses a symbol that no layer below defines and a higher one
    does. `symbols` maps each layer to what its library defines and what it uses without defining it. Two layers
    that call the same symbol up make two calls, each judged by its own upcalls.h."""
    for rank, layer in enumerate(layers):
        below = set().union(*(symbols[lower][0] for lower in layers[:rank]))
        for symbol in sorted(symbols[layer][1] - below):
            callees = [higher for higher in layers[rank + 1:] if symbol in symbols[higher][0]]
            if callees:
                yield layer, symbol, callees[0]


def call_violations(root, libraries, layers):
    """Each upward call that the calling layer's upcalls.h does not declare."""
    libraries = {layer: libraries / f"libfoyer_{layer}.a" for layer in layers}
    missing = [str(library) for library in libraries.values() if not library.exists()]
    if missing:
        yield f"{', '.join(missing)}: missing; build the host libraries first"
        return
    # Each listing waits on the disk, so they are read side by side.
    with concurrent.futures.ThreadPoolExecutor() as pool:
        listings = dict(zip(libraries, pool.map(list_symbols, libraries.values())))
    failed = [str(libraries[layer]) for layer, listing in listings.items() if listing is None]
    if failed:
        yield f"{', '.join(failed)}: nm cannot read it"
        return
    symbols = {layer: library_symbols(listing) for layer, listing in listings.items()}

    upward = list(upward_calls(symbols, layers))
    names = demangled(sorted({symbol for _, symbol, _ in upward}))
    called = {layer: set() for layer in layers}
    for layer, symbol, callee in sorted(upward, key=lambda call: (call[0], call[2], names[call[1]])):
        name = unqualified_name(names[symbol])
        called[layer].add(name)
        if name not in declared_upcalls(root, layer):
            yield f"{layer} calls {names[symbol]}, defined in {callee}, without declaring it in {layer}/{UPCALLS}"
    for layer in layers:
        for name in sorted(declared_upcalls(root, layer) - called[layer]):
            yield f"{layer}/{UPCALLS} declares {name}, which {layer} does not call in a higher layer"


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("root", type=pathlib.Path)
    parser.add_argument("--libraries", type=pathlib.Path)
    parser.add_argument("layers", nargs="+")
    arguments = parser.parse_args()

    found = list(include_violations(arguments.root, arguments.layers))
    calls = []
    if arguments.libraries:
        calls = list(call_violations(arguments.root, arguments.libraries, arguments.layers))
    for line in found + calls:
        print(line)
    if found:
        print(f"{len(found)} includes from a higher layer; a lower layer calls up only through its upcalls.h")
    if calls:
        print(f"{len(calls)} upward calls or declarations out of place; an upward call is declared in the upcalls.h"
              " of the layer that makes it")
    return 1 if found or calls else 0


if __name__ == "__main__":
    sys.exit(main())
