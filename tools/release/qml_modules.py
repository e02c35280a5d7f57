#!/usr/bin/env python3
"""qml_modules.py SCANNER QT_QML_DIR SOURCE_DIR

Prints the folder (relative to QT_QML_DIR) of every QML module of Qt the
program needs: the modules qmlimportscanner finds in the program's QML, then,
until nothing new turns up, those that the QML files inside each found module
import. The second step finds what Qt's own QML loads at run time, such as the
folder list model of the dialogs' Quick file dialog, which no qmldir names."""
import json
import os
import subprocess
import sys

scanner, qml_dir, source_dir = sys.argv[1:]


def scan(root):
    output = subprocess.run([scanner, "-rootPath", root, "-importPath", qml_dir],
                            check=True, capture_output=True, text=True).stdout
    return {m["path"] for m in json.loads(output)
            if m.get("type") == "module" and m.get("path", "").startswith(qml_dir + "/")}


found = scan(source_dir)
pending = list(found)
while pending:
    for path in scan(pending.pop()) - found:
        found.add(path)
        pending.append(path)
for path in sorted(found):
    print(os.path.relpath(path, qml_dir))
