"""Drives the built program as a person with a screen reader does.

The program runs from a fresh copy of the portable folder, on the real store
and the real disk, under the X display and the accessibility bus that
run_journey.sh provides. Controls are found in the accessibility tree by
their role and accessible name and pressed through their accessible action;
text is typed with xdotool into the focused field. Every line the program
prints is kept: a QML warning or error fails the journey.
"""

import json
import os
import re
import shutil
import sqlite3
import subprocess
import tempfile
import time

import pyatspi

APP_NAME = "Kavalor Flirtdex"
# What the program may print without it being a fault.
QUIET = re.compile(r"^$")
# QML warnings and errors: a file of the module with a line, or Qt's own words.
QML_FAULT = re.compile(r"qrc:/|\.qml:\d+|TypeError|ReferenceError|Binding loop|is not installed|"
                       r"is not a type|Cannot assign|Unable to assign|Cannot instantiate")


class JourneyError(AssertionError):
    pass


def _showing(node):
    """Shown in the window, or scrolled out of it: a screen reader reaches
    both. Pages and dialogs that are closed are not visible."""
    try:
        return node.getState().contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def _children(node):
    try:
        count = node.childCount
    except Exception:
        return []
    found = []
    for index in range(count):
        try:
            child = node.getChildAtIndex(index)
        except Exception:
            continue
        if child is not None:
            found.append(child)
    return found


def _role(node):
    try:
        return node.getRoleName()
    except Exception:
        return ""


def _name(node):
    try:
        return node.name or ""
    except Exception:
        return ""


class Program:
    """One copy of the portable folder and the program started from it."""

    def __init__(self, portable):
        self.root = tempfile.mkdtemp(prefix="flirtdex-journey-")
        self.folder = os.path.join(self.root, "Kavalor_Flirtdex")
        shutil.copytree(portable, self.folder, symlinks=True)
        self.process = None
        self.output_path = os.path.join(self.root, "output.log")
        self.output_seen = 0
        self.faults = []

    # The folder and the store.

    @property
    def database(self):
        return os.path.join(self.folder, "portable_data", "flirtdex.sqlite")

    def query(self, sql, *values):
        """Rows of the journal as they are on disk (read-only)."""
        connection = sqlite3.connect(f"file:{self.database}?mode=ro", uri=True, timeout=10)
        try:
            return connection.execute(sql, values).fetchall()
        finally:
            connection.close()

    def cli(self, *arguments, stdin=None):
        """The program's own command line on the same folder."""
        done = subprocess.run([os.path.join(self.folder, "flirtdex-cli"), *arguments], input=stdin,
                              capture_output=True, text=True, timeout=60)
        if done.returncode != 0:
            raise JourneyError(f"flirtdex-cli {' '.join(arguments)}: {done.stderr.strip()}")
        return done.stdout

    def add_person(self, name, **fields):
        arguments = ["add-person", "--name", name]
        for key, value in fields.items():
            arguments += [f"--{key}", value]
        self.cli(*arguments)

    # Starting and ending.

    def start(self, answer_welcome=True):
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        environment.pop("QT_QPA_PLATFORM", None)
        runtime = os.path.join(self.root, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        environment["XDG_RUNTIME_DIR"] = runtime
        log = open(self.output_path, "a")
        command = [os.path.join(self.folder, "flirtdex")]
        if os.environ.get("FLIRTDEX_E2E_GDB"):
            command = ["gdb", "-q", "-batch", "-ex", "run", "-ex", "bt 30", "--args", *command]
        self.process = subprocess.Popen(command, cwd=self.folder,
                                        env=environment, stdout=log, stderr=subprocess.STDOUT)
        log.close()
        self.frame(timeout=60)
        self.window_id = self._window_id()
        if answer_welcome:
            welcome = self.find("push button", "Später einrichten", timeout=20, missing_ok=True)
            if welcome is not None:
                self.press(welcome)
                self.gone("push button", "Später einrichten")

    def stop(self):
        """Closes the window as a person does and waits for the program to end."""
        if self.process is None:
            return
        if self.process.poll() is None:
            subprocess.run(["xdotool", "windowclose", str(self.window_id)], check=False)
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None
        self.check_output()

    def cleanup(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.root, ignore_errors=True)

    def check_output(self):
        """Fails on a QML warning or error the program printed since the last check."""
        with open(self.output_path, errors="replace") as output:
            lines = output.read().splitlines()
        fresh, self.output_seen = lines[self.output_seen:], len(lines)
        faults = [line for line in fresh if QML_FAULT.search(line)]
        if faults:
            raise JourneyError("the program printed QML faults:\n" + "\n".join(faults[:20]))

    def output(self):
        with open(self.output_path, errors="replace") as output:
            return output.read()

    # The accessibility tree.

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for node in _children(desktop):
            if _name(node) == APP_NAME:
                return node
        return None

    def frame(self, timeout=20):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.process is not None and self.process.poll() is not None:
                raise JourneyError(f"the program ended with status {self.process.returncode}:\n"
                                   + self.output()[-3000:])
            application = self.application()
            if application is not None:
                for node in _children(application):
                    if _role(node) == "frame":
                        return node
            time.sleep(0.2)
        raise JourneyError("the program's window did not appear")

    def _window_id(self):
        end = time.monotonic() + 20
        while time.monotonic() < end:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid), "--name", APP_NAME],
                                   capture_output=True, text=True).stdout.split()
            if found:
                return found[-1]
            time.sleep(0.2)
        raise JourneyError("no X window of the program")

    def nodes(self, role=None, name=None, under=None):
        """Showing nodes of the tree, in order, with that role and name (name:
        exact text, or a compiled pattern that must match from the start)."""
        found = []
        def walk(node, depth):
            if depth > 1 and not _showing(node):
                return
            node_name = _name(node)
            if (role is None or _role(node) == role) and (
                    name is None or (node_name == name if isinstance(name, str) else name.match(node_name))):
                found.append(node)
            for child in _children(node):
                walk(child, depth + 1)
        start = under if under is not None else self.application()
        if start is not None:
            walk(start, 0)
        return found

    def find(self, role, name, timeout=20, missing_ok=False, under=None):
        end = time.monotonic() + timeout
        while True:
            found = self.nodes(role, name, under)
            if found:
                return found[0]
            if time.monotonic() >= end:
                break
            time.sleep(0.2)
        if missing_ok:
            return None
        raise JourneyError(f"no showing {role} named {name!r}; the window shows:\n{self.describe()}")

    def reach(self, role, name, over, tries=30):
        """Finds a control that a long page builds only once it is scrolled
        to: the mouse wheel turns over the node `over` until it shows."""
        for _ in range(tries):
            found = self.find(role, name, timeout=0.3, missing_ok=True)
            if found is not None:
                return found
            extents = over.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            self._focus_window()
            subprocess.run(["xdotool", "mousemove", str(extents.x + extents.width // 2),
                            str(extents.y + extents.height // 2), "click", "--repeat", "3", "5"], check=True)
        return self.find(role, name, timeout=1)

    def gone(self, role, name, timeout=20):
        end = time.monotonic() + timeout
        while self.nodes(role, name):
            if time.monotonic() >= end:
                raise JourneyError(f"{role} {name!r} is still showing")
            time.sleep(0.2)

    def wait_for(self, condition, what, timeout=20):
        end = time.monotonic() + timeout
        while not condition():
            if time.monotonic() >= end:
                raise JourneyError(f"waited in vain for {what}; the window shows:\n{self.describe()}")
            time.sleep(0.2)

    def dialog(self, timeout=20):
        """The dialog on top: the last showing one in the tree."""
        end = time.monotonic() + timeout
        while True:
            found = [node for node in self.nodes("dialog") if _children(node)]
            if found:
                return found[-1]
            if time.monotonic() >= end:
                raise JourneyError(f"no dialog is showing; the window shows:\n{self.describe()}")
            time.sleep(0.2)

    def describe(self, under=None):
        if self.process is not None and self.process.poll() is not None:
            return f"(the program ended with status {self.process.returncode})\n" + self.output()[-3000:]
        lines = []
        def walk(node, depth):
            if depth > 1 and not _showing(node):
                return
            role, name = _role(node), _name(node)
            if name or role in ("push button", "text", "password text", "check box", "list item", "dialog",
                                 "toggle button", "radio button"):
                lines.append(f"{'  ' * min(depth, 12)}{role}: {name[:120]!r}")
            for child in _children(node):
                walk(child, depth + 1)
        start = under if under is not None else self.application()
        if start is not None:
            walk(start, 0)
        return "\n".join(lines)

    # What a person does.

    def press(self, node_or_role, name=None, timeout=20):
        """Presses a control through its accessible action, as a screen reader does."""
        node = self.find(node_or_role, name, timeout) if isinstance(node_or_role, str) else node_or_role
        action = node.queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        if "Press" in names:
            action.doAction(names.index("Press"))
        elif "Toggle" in names:
            action.doAction(names.index("Toggle"))
        else:
            raise JourneyError(f"{_role(node)} {_name(node)!r} offers no press action ({names})")
        return node

    def focus(self, node):
        action = node.queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        if "SetFocus" not in names:
            raise JourneyError(f"{_role(node)} {_name(node)!r} cannot take the focus ({names})")
        action.doAction(names.index("SetFocus"))
        self.wait_for(lambda: node.getState().contains(pyatspi.STATE_FOCUSED), f"focus on {_name(node)!r}", 5)

    def type_into(self, node, text):
        """Focuses the field and types the text over its content, as a person
        does who then looks at the field: keys typed while a dialog is still
        moving its focus into place are typed again."""
        for _ in range(3):
            self.focus(node)
            self.key("ctrl+a", "BackSpace")
            self.type(text)
            end = time.monotonic() + 2
            while time.monotonic() < end:
                if self.text_of(node) == text:
                    return
                time.sleep(0.1)
        raise JourneyError(f"typed {text!r}, the field shows {self.text_of(node)!r}")

    def resize(self, width, height):
        """Gives the window that size, as a person drags its edge."""
        subprocess.run(["xdotool", "windowsize", "--sync", str(self.window_id), str(width), str(height)], check=True)
        self.wait_for(lambda: self.frame().queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width == width,
                      f"a window {width} wide", 10)

    def paste_into(self, node, text):
        """Puts the text on the clipboard and pastes it over the field's
        content with Ctrl+V, as a person does with a long text."""
        subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(), check=True)
        self.focus(node)
        self.key("ctrl+a", "ctrl+v")
        self.wait_for(lambda: self.text_of(node) == text, "the pasted text", 10)

    def on_screen(self, node):
        """The node is shown and lies wholly inside the window."""
        if not node.getState().contains(pyatspi.STATE_SHOWING):
            return False
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        window = self.frame().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (box.width > 0 and box.height > 0 and box.x >= window.x and box.y >= window.y
                and box.x + box.width <= window.x + window.width and box.y + box.height <= window.y + window.height)

    # Keys go to the focused window, as the keyboard's do (no synthetic events).
    def type(self, text):
        self._focus_window()
        subprocess.run(["xdotool", "type", "--delay", "25", "--", text], check=True)

    def key(self, *keys):
        self._focus_window()
        subprocess.run(["xdotool", "key", "--delay", "30", *keys], check=True)

    def _focus_window(self):
        subprocess.run(["xdotool", "windowfocus", "--sync", str(self.window_id)], check=False)

    def text_of(self, node):
        text = node.queryText()
        return text.getText(0, text.characterCount)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], check=False)

    def nav(self, title):
        """Opens a page from the navigation; a narrow window keeps it in a
        drawer behind the menu button."""
        entry = self.find("list item", title, timeout=1, missing_ok=True)
        if entry is None or not self.on_screen(entry):
            self.press("push button", "Navigation öffnen")
            self.wait_for(lambda: self.on_screen(self.find("list item", title)), "the navigation drawer", 10)
            entry = self.find("list item", title)
        self.press(entry)


def settings(program, key):
    rows = program.query("select value from settings where key = ?", key)
    return rows[0][0] if rows else None


def json_lines(text):
    return [json.loads(line) for line in text.splitlines() if line.strip()]
