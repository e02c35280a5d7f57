#!/usr/bin/env bash
# copy_qml_modules.sh SCANNER QT_QML_DIR SOURCE_DIR TARGET_QML_DIR
#
# Copies every QML module of Qt that the program's QML needs (qml_modules.py)
# into TARGET_QML_DIR: each found module's own files, without the modules
# inside it (those come along only when they are found themselves).
set -euo pipefail
scanner=$1 qt_qml=$2 source=$3 target=$4
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/qml_modules.py" "$scanner" "$qt_qml" "$source" | while read -r module; do
  mkdir -p "$target/$module"
  (cd "$qt_qml/$module" && find . -type f | while read -r file; do
    inner=$(dirname "$file")
    while [ "$inner" != . ] && [ ! -e "$inner/qmldir" ]; do inner=$(dirname "$inner"); done
    if [ "$inner" = . ]; then install -D -m 644 "$file" "$target/$module/$file"; fi
  done)
done
