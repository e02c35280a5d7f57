"""qml_compiled_bindings.py QMLLINT IMPORTS FILE.qml …

Runs qmllint's compiler check over the QML files and prints what it could not
compile, grouped by kind with a count each, so the list stays short enough to
read. Fails when a binding reads a property of one of the program's C++ types
that is not FINAL ("… of flirtdex::… can be shadowed"): such a binding is
evaluated by the interpreter on every change, and the property is to be marked
FINAL in its class.
"""
import collections
import re
import subprocess
import sys


def kind_of(message):
    """The message without its place, names and quoted parts."""
    kind = re.sub(r"^Could not compile (binding|function) for [\w.]+: ", "", message)
    kind = re.sub(r'"[^"]*"', "…", kind)
    kind = re.sub(r"\(component in [^)]*\)", "…", kind)
    kind = re.sub(r"\b(Member|property|name|function) \w+", r"\1 …", kind)
    return re.sub(r"\bof [\w:]+(::\w+)? with type", "of … with type", kind)


def main():
    qmllint, imports, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    run = subprocess.run([qmllint, "--compiler", "warning", "-I", imports, *files],
                         capture_output=True, text=True)
    warnings = [line[len("Warning: "):] for line in (run.stdout + run.stderr).splitlines()
                if line.startswith("Warning: ")]
    messages = [w.split(" ", 1)[1] if " " in w else w for w in warnings]
    print(f"{len(warnings)} bindings and functions qmllint cannot compile:")
    for kind, count in collections.Counter(kind_of(m) for m in messages).most_common():
        print(f"{count:5}  {kind}")
    shadowed = [w for w in warnings if re.search(r" of flirtdex::\S+.* can be shadowed", w)]
    if shadowed:
        print("\nProperties of the program's types that QML reads and that are not FINAL:")
        print("\n".join(shadowed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
