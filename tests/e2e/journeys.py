"""Journeys through the built program, each as a person takes it, each
checked against what the journal and the disk hold afterwards."""

import csv
import io
import os
import re
import sqlite3
import struct
import subprocess
import unittest
import zipfile
import zlib

import pyatspi
from gi.repository import Gio, GLib

from driver import JourneyError, Program, json_lines, settings


def write_png(path, width=8, height=8, rgb=(200, 40, 90)):
    """A small valid PNG picture."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class Journey(unittest.TestCase):
    def setUp(self):
        self.program = Program(os.environ["FLIRTDEX_PORTABLE"])
        self.addCleanup(self.program.cleanup)

    def tearDown(self):
        # A journey that passed still fails on what the program printed.
        self.program.stop()

    # Steps several journeys share.

    def open_person(self, name):
        self.program.nav("Personen")
        self.program.press(self.program.find("list item", re.compile(re.escape(name) + ",")))
        self.program.find("heading", name)

    def choose_file(self, path, accept):
        """Answers the open or save dialog of the window as a keyboard user
        does: the file's folder through the folder bar, then the name typed
        over the suggested one and the dialog's button at once (save), or
        Enter on the file's row (open)."""
        program = self.program
        dialog = program.dialog()
        nameless = [program.describe(button) for button in program.nodes("push button", under=dialog)
                    if not button.name]
        self.assertEqual(nameless, [], "buttons of the file dialog without a name:\n" + program.describe(dialog))
        folder, name = os.path.split(path)
        crumb = program.find("push button", os.path.basename(folder), under=dialog, timeout=5, missing_ok=True)
        if crumb is not None:
            program.press(crumb)
        if accept == "Speichern":
            program.find("label", os.path.basename(program.folder), under=dialog, timeout=10)
            field = program.find("text", None, under=dialog)
            program.type_into(field, name)
            program.press(program.find("push button", accept, under=dialog))
        else:
            label = program.find("label", name, under=dialog, timeout=10)
            program.focus(label.parent)
            program.key("Return")
        program.gone("dialog", dialog.name)

    def message(self, pattern, timeout=30):
        return self.program.find("label", re.compile(pattern), timeout=timeout)

    # The journeys.

    def test_person_with_picture(self):
        program = self.program
        picture = os.path.join(program.root, "portrait.png")
        write_png(picture)
        program.start()
        program.nav("Personen")
        program.press("push button", "Person hinzufügen")
        dialog = program.dialog()
        self.assertEqual(dialog.name, "Neue Person")
        program.type_into(program.find("text", "Name *", under=dialog), "Jörg Weiß")
        program.press(program.find("push button", "Speichern", under=dialog))
        program.gone("text", "Name *")
        self.assertEqual(program.query("select name from persons"), [("Jörg Weiß",)])

        self.open_person("Jörg Weiß")
        program.press("push button", "Profilbild auswählen")
        self.choose_file(picture, "Öffnen")
        program.wait_for(lambda: program.query("select profile_image from persons")[0][0], "the stored picture")
        stored = program.query("select profile_image from persons")[0][0]
        stored_path = stored if os.path.isabs(stored) else os.path.join(program.folder, "portable_data", stored)
        self.assertTrue(os.path.isfile(stored_path), stored)
        with open(stored_path, "rb") as copy, open(picture, "rb") as original:
            self.assertEqual(copy.read(), original.read())
        # The page shows the picture in place of the initial.
        program.find("image", "Profilbild", timeout=10)

    def add_tags(self, *names):
        program = self.program
        program.nav("Einstellungen")
        program.press("push button", "Tags verwalten")
        for name in names:
            program.press("push button", "Hinzufügen")
            dialog = program.dialog()
            program.type_into(program.find("text", "Name", under=dialog), name)
            program.press(program.find("push button", "Speichern", under=dialog))
            program.gone("dialog", dialog.name)
            program.find("label", name)
        program.press("push button", "Zurück")

    def test_event_with_two_tags(self):
        program = self.program
        program.add_person("Jörg Weiß")
        program.start()
        self.add_tags("Hafen", "Regen", "Kino")
        self.open_person("Jörg Weiß")
        program.press("page tab", "Timeline")
        program.press("push button", re.compile("Eintrag hinzufügen|Ereignis hinzufügen|Neuer Eintrag"))
        dialog = program.dialog()
        program.type_into(program.find("text", "Titel *", under=dialog), "Kaffee am Hafen")
        for tag in ("Hafen", "Regen"):
            program.press(program.find(None, tag, under=dialog))
        program.press(program.find("push button", "Speichern", under=dialog))
        program.gone("dialog", dialog.name)
        tags = program.query("select t.name from event_tags et join tags t on t.id = et.tag_id order by t.name")
        self.assertEqual([row[0] for row in tags], ["Hafen", "Regen"])
        # Both tags show with the entry on the person page, the third not.
        program.find("label", "Kaffee am Hafen", timeout=10)
        line = program.find("label", re.compile(r".* · Hafen, Regen$"), timeout=5)
        self.assertNotIn("Kino", line.name)

        # The next new entry starts without the tags chosen before.
        program.press("push button", re.compile("Eintrag hinzufügen|Ereignis hinzufügen|Neuer Eintrag"))
        dialog = program.dialog()
        for tag in ("Hafen", "Regen"):
            chip = program.find(None, tag, under=dialog)
            self.assertFalse(chip.getState().contains(pyatspi.STATE_CHECKED), tag)
        program.press(program.find("push button", "Abbrechen", under=dialog))

    def test_backup_and_restore(self):
        program = self.program
        program.add_person("Jörg Weiß")
        program.add_person("Lena Krüger")
        program.start()
        program.nav("Backup & Daten")
        program.press("push button", "Backup-Datei speichern")
        target = os.path.join(program.root, "sicherung")
        self.choose_file(target, "Speichern")
        self.message("Backup erstellt: ")
        self.assertTrue(os.path.isfile(target + ".kfxbackup"))

        program.nav("Personen")
        row = program.find("list item", re.compile("Lena Krüger,"))
        program.press(program.find("push button", "In Papierkorb verschieben", under=row))
        confirm = program.dialog()
        program.press(program.find("push button", re.compile("Löschen|In Papierkorb|Verschieben"), under=confirm))
        program.wait_for(lambda: program.query(
            "select count(*) from persons where name = 'Lena Krüger' and deleted_at is null")[0][0] == 0,
            "the person in the trash")

        program.nav("Backup & Daten")
        program.press("push button", ".kfxbackup auswählen und wiederherstellen")
        self.choose_file(target + ".kfxbackup", "Öffnen")
        confirm = program.dialog()
        self.assertEqual(confirm.name, "Backup wiederherstellen?")
        program.press(program.find("push button", "Wiederherstellen", under=confirm))
        self.message("Backup wurde erfolgreich wiederhergestellt.")
        self.assertEqual(program.query(
            "select count(*) from persons where name = 'Lena Krüger' and deleted_at is null")[0][0], 1)
        program.nav("Personen")
        program.find("list item", re.compile("Lena Krüger,"))

    def test_restore_over_a_damaged_journal(self):
        program = self.program
        program.add_person("Jörg Weiß")
        backup = os.path.join(program.root, "sicherung.kfxbackup")
        program.cli("backup", "export", backup)
        for suffix in ("-wal", "-shm"):
            if os.path.exists(program.database + suffix):
                os.remove(program.database + suffix)
        with open(program.database, "wb") as damaged:
            damaged.write(os.urandom(8192))
        program.start(answer_welcome=False)
        program.find("label", re.compile("Die Datenbank „.*“ konnte nicht geöffnet werden"))
        program.press("push button", "Backup wiederherstellen …")
        self.choose_file(backup, "Öffnen")
        notice = program.dialog()
        self.assertEqual(notice.name, "Hinweis zur Datenbank")
        program.find("label", re.compile("Die beschädigte Datenbank liegt jetzt unter „.*_beschaedigt_"), under=notice)
        program.press(program.find("push button", "OK", under=notice))
        program.nav("Personen")
        program.find("list item", re.compile("Jörg Weiß,"))
        aside = [name for name in os.listdir(os.path.dirname(program.database)) if "_beschaedigt_" in name]
        self.assertEqual(len(aside), 1, aside)

    def test_csv_import(self):
        program = self.program
        csv = os.path.join(program.root, "alte_liste.csv")
        # A German spreadsheet's export: semicolons, Windows-1252, CR LF.
        with open(csv, "wb") as out:
            out.write("Name;Status;Ort\r\nJörg Weiß;Kennenlernen;Hamburg\r\nLena Krüger;;Köln\r\n".encode("cp1252"))
        program.add_person("Lena Krüger")
        program.start()
        program.nav("Backup & Daten")
        program.press("push button", "Alte Personenliste aus CSV importieren")
        self.choose_file(csv, "Öffnen")
        confirm = program.dialog()
        self.assertEqual(confirm.name, "CSV importieren?")
        # The preview names what was recognised and the first rows; nothing is stored yet.
        program.find("label", re.compile("(?s).*Erkannt: Windows-1252, Semikolon als Trennzeichen · 2 Datenzeilen"),
                     under=confirm)
        program.find("label", re.compile("(?s).*Zeile 2: Jörg Weiß · Kennenlernen · Hamburg"), under=confirm)
        self.assertEqual(program.query("select count(*) from persons")[0][0], 1)
        program.press(program.find("push button", "Importieren", under=confirm))
        self.message(r"1 Profile importiert, 1 übersprungen\.")
        # Beside the level reached with the new person, the rows it skipped.
        issues = program.find("dialog", "Übersprungene und fragliche Zeilen")
        program.find("label", "Zeile 3: Ein aktives Profil mit diesem Namen gibt es schon.", under=issues)
        program.press(program.find("push button", "OK", under=issues))
        program.gone("dialog", issues.name)
        rows = program.query("select name, location from persons order by name")
        self.assertEqual(rows, [("Jörg Weiß", "Hamburg"), ("Lena Krüger", None)])

    def export_unencrypted(self, page, button, question, target, done):
        """Presses an export button of the backup page, confirms its question,
        which warns that the files are not encrypted, saves to target through
        the file dialog and waits for the message that starts with done."""
        program = self.program
        program.press(program.reach("push button", button, over=page))
        confirm = program.dialog()
        self.assertEqual(confirm.name, question)
        program.find("label", re.compile("(?s).*nicht verschlüsselt"), under=confirm)
        program.press(program.find("push button", "Exportieren", under=confirm))
        self.choose_file(target, "Speichern")
        self.message(done)

    def test_export(self):
        program = self.program
        program.add_person("Jörg Weiß", location="Hamburg")
        program.start()
        program.nav("Backup & Daten")
        page = program.find("heading", "Backup & Daten").parent
        target = os.path.join(program.root, "daten")
        self.export_unencrypted(page, "Daten exportieren (CSV, vCard)", "Daten exportieren?", target,
                                "Export erstellt: ")
        with zipfile.ZipFile(target + ".zip") as archive:
            self.assertEqual(sorted(archive.namelist()), ["bewertungen.csv", "eigene_felder.csv", "personen.csv",
                                                         "personen.vcf", "timeline.csv", "ziele.csv"])
            rows = list(csv.reader(io.TextIOWrapper(archive.open("personen.csv"), encoding="utf-8-sig")))
            self.assertEqual(rows[1][1:4], ["Jörg Weiß", "", "Hamburg"])
            self.assertIn("FN:Jörg Weiß", archive.read("personen.vcf").decode("utf-8"))

        # The printable profile of the chosen person, saved through the same dialog.
        profile = os.path.join(program.root, "profil.pdf")
        self.export_unencrypted(page, "Profil als PDF exportieren", "Profil als PDF exportieren?", profile,
                                "PDF gespeichert: ")
        with open(profile, "rb") as pdf:
            self.assertEqual(pdf.read(5), b"%PDF-")
        text = subprocess.run(["pdftotext", profile, "-"], capture_output=True, text=True, check=True).stdout
        self.assertIn("Jörg Weiß", text)

    def test_pin_lock(self):
        program = self.program
        program.start()
        program.add_person("Quirinella Sturm")
        program.nav("Einstellungen")
        page = program.find("heading", "Einstellungen").parent
        program.press(program.reach("push button", "App-Sperre einrichten", over=page))
        dialog = program.dialog()
        self.assertEqual(dialog.name, "PIN-Sperre einrichten")
        fields = program.nodes("password text", under=dialog)
        self.assertEqual(len(fields), 2, program.describe(dialog))
        program.type_into(fields[0], "4711")
        program.type_into(fields[1], "4711")
        program.press(program.find("push button", "PIN speichern", under=dialog))
        # The world is encrypted now; its recovery code shows until it is noted.
        noted = program.find("check box", "Ich habe den Wiederherstellungscode notiert.", under=dialog, timeout=60)
        code = program.find("label", re.compile(r"[0-9A-Z]{5}(-[0-9A-Z]{5}){5}$"), under=dialog).name
        program.press(noted)
        program.press(program.find("push button", "Fertig", under=dialog))
        program.gone("dialog", "PIN-Sperre einrichten")
        program.stop()
        with open(program.database, "rb") as database:
            content = database.read()
        self.assertFalse(content.startswith(b"SQLite format 3"))
        self.assertNotIn(b"Quirinella", content)
        self.assertTrue(os.path.exists(program.database + ".keys"))

        # The start asks before anything of the journal is read.
        program.start(answer_welcome=False)
        field = program.find("password text", None, timeout=30)
        program.type_into(field, "1234")
        program.key("Return")
        program.find("label", re.compile("PIN ist nicht korrekt"), timeout=20)
        self.assertIsNone(program.find("list item", "Personen", timeout=1, missing_ok=True))
        program.type_into(field, "4711")
        program.key("Return")
        program.find("list item", "Personen", timeout=30)
        program.stop()

        # A lost PIN: the recovery code opens it as well.
        program.start(answer_welcome=False)
        program.press(program.find("check box", "Mit dem Wiederherstellungscode öffnen", timeout=30))
        program.type_into(program.find("text", "Wiederherstellungscode", timeout=10), code.lower())
        program.key("Return")
        program.find("list item", "Personen", timeout=30)
        self.open_person("Quirinella Sturm")

        # Switching the lock off asks for the current PIN first.
        program.press("push button", "Zurück")
        program.gone("heading", "Quirinella Sturm")
        program.nav("Einstellungen")
        page = program.find("heading", "Einstellungen").parent
        program.press(program.reach("push button", "PIN-Sperre deaktivieren", over=page))
        dialog = program.dialog()
        self.assertEqual(dialog.name, "PIN-Sperre deaktivieren")
        fields = program.nodes("password text", under=dialog)
        self.assertEqual(len(fields), 1, program.describe(dialog))
        program.type_into(fields[0], "4711")
        program.press(program.find("push button", "Deaktivieren", under=dialog))
        self.message("PIN-Sperre deaktiviert.", timeout=60)

    def test_lock_now_and_with_the_screen(self):
        """The window locks from its title bar, when the desktop's screen saver
        (a stand-in service on the session bus, started after the program)
        says it is active, and when logind (a stand-in on a system bus of the
        journey's own, there before the program as logind is) says the
        machine goes to sleep."""
        program = self.program
        program.add_person("Quirinella Sturm")
        program.cli("--pin-stdin", "pin", "set", stdin="4711\n4711\n")

        def own(bus, service):
            owned = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "RequestName", GLib.Variant("(su)", (service, 4)),
                                  GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, 5000, None)
            self.assertEqual(owned.unpack(), (1,))  # the primary owner
            self.addCleanup(bus.close_sync, None)

        system = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(system.wait)
        self.addCleanup(system.terminate)
        system_address = system.stdout.readline().strip()
        system_bus = Gio.DBusConnection.new_for_address_sync(
            system_address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        own(system_bus, "org.freedesktop.login1")
        os.environ["DBUS_SYSTEM_BUS_ADDRESS"] = system_address
        self.addCleanup(os.environ.pop, "DBUS_SYSTEM_BUS_ADDRESS", None)

        program.start(answer_welcome=False)
        program.type_into(program.find("password text", None, timeout=30), "4711")
        program.key("Return")
        welcome = program.find("push button", "Später einrichten", timeout=20)
        program.press(welcome)
        program.gone("push button", "Später einrichten")

        def journal_files_open():
            folder = f"/proc/{program.process.pid}/fd"
            targets = []
            for entry in os.listdir(folder):
                try:
                    targets.append(os.readlink(os.path.join(folder, entry)))
                except OSError:
                    pass
            return [target for target in targets if target.startswith(program.database)]

        def unlock():
            field = program.find("password text", None, timeout=30)
            self.assertIsNone(program.find("list item", "Personen", timeout=1, missing_ok=True))
            # Locked, the program holds neither the journal's key nor its files.
            program.wait_for(lambda: not journal_files_open(), "the journal's files closed")
            program.type_into(field, "4711")
            program.key("Return")
            program.find("list item", "Personen", timeout=30)
            # The page beneath is there again, and the journal reads again.
            program.find("list item", re.compile("^Quirinella Sturm,"), timeout=30)
            program.wait_for(journal_files_open, "the journal open again")

        def signal_locks(bus, path, interface, signal):
            bus.emit_signal(None, path, interface, signal, GLib.Variant("(b)", (True,)))
            bus.flush_sync(None)
            unlock()

        program.nav("Personen")
        program.press(program.find("push button", "Jetzt sperren (Strg+L)"))
        unlock()

        saver = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        own(saver, "org.freedesktop.ScreenSaver")
        signal_locks(saver, "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged")
        signal_locks(system_bus, "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                            "PrepareForSleep")

    def test_italian_at_once(self):
        program = self.program
        program.start()
        program.nav("Einstellungen")
        program.press("push button", "Sprache")
        dialog = program.dialog()
        program.press(program.find("radio button", "Italiano", under=dialog))
        # The navigation and the open page change at once, without a restart.
        program.find("list item", "Impostazioni", timeout=10)
        program.find("heading", "Impostazioni", timeout=10)
        self.assertIsNone(program.find("list item", "Einstellungen", timeout=0, missing_ok=True))
        program.wait_for(lambda: settings(program, "app_language") == "it", "the stored language")

    def test_delete_goal_with_long_title(self):
        program = self.program
        # Wide capitals: a title that needs more lines than the window has.
        title = ("WOCHENENDE MIT WEITBLICK " * 80)[:1999] + "!"
        program.start()
        program.resize(700, 800)
        program.nav("Flirtdex")
        program.press("push button", "Ziel erstellen")
        dialog = program.dialog()
        program.paste_into(program.find("text", "Titel *", under=dialog), title)
        create = program.find("push button", "Erstellen", under=dialog)
        self.assertTrue(program.on_screen(create), "the dialog's button left the window")
        program.press(create)
        program.gone("dialog", dialog.name)
        self.assertEqual(program.query("select title from flirtdex_entries"), [(title,)])
        goal = program.query("select id from flirtdex_entries")[0][0]

        row = program.find("list item", re.compile(re.escape(title[:40])))
        program.press(program.find("push button", "Ziel löschen", under=row))
        confirm = program.dialog()
        cancel = program.find("push button", "Abbrechen", under=confirm)
        delete = [node for node in program.nodes("push button", "Löschen", under=confirm)
                  if node.getState().contains(pyatspi.STATE_SHOWING)]
        self.assertEqual(len(delete), 1, program.describe(confirm))
        for button in (cancel, delete[0]):
            self.assertTrue(program.on_screen(button), f"{button.name!r} is out of the window")
        program.press(delete[0])
        program.gone("dialog", confirm.name)
        program.wait_for(lambda: program.query("select count(*) from flirtdex_entries")[0][0] == 0,
                         "the goal deleted")
        program.find("label", "Dein Flirtdex ist bereit für das erste Ziel.")

        # The message offers to undo it, and undo brings the goal back as it was.
        self.message("^Flirtdex-Ziel gelöscht\\.$")
        program.press("push button", "Rückgängig")
        program.wait_for(lambda: program.query("select id, title from flirtdex_entries") == [(goal, title)],
                         "the goal back with its id")
        program.find("list item", re.compile(re.escape(title[:40])))

    def test_every_control_is_named(self):
        """On the demo world's contents, every page: each control a person can
        use has a name a screen reader says."""
        program = self.program
        demo = os.path.join(program.root, "demo.kfxbackup")
        program.cli("--demo", "backup", "export", demo)
        program.cli("backup", "restore", demo)
        program.start()
        nameless = []
        for page in ("Dashboard", "Personen", "Timeline", "Rankings", "Flirtdex", "Interview", "Statistiken",
                     "Achievements", "Backup & Daten", "Einstellungen"):
            program.nav(page)
            program.wait_for(lambda: program.nodes("heading"), f"the page {page}")
            controls = [node for node in program.nodes() if node.getRoleName() in USABLE_ROLES]
            self.assertGreater(len(controls), 11, f"{page}: the navigation and the page's controls")
            for node in controls:
                role = node.getRoleName()
                if node.name:
                    continue
                # A combo box's own text field and a list's row that holds a
                # named control are Qt's parts of a named whole.
                if role == "text" and node.parent.getRoleName() == "combo box":
                    continue
                nameless.append(f"{page}: {role} in {node.parent.getRoleName()} {node.parent.name!r}")
        self.assertEqual(nameless, [])

    def test_privacy_mode_on_every_page(self):
        """On the demo world's contents, with privacy mode on: no page and no
        page opened on top of one says a person's name, neither in an
        accessible name nor in a label's text."""
        program = self.program
        demo = os.path.join(program.root, "demo.kfxbackup")
        program.cli("--demo", "backup", "export", demo)
        program.cli("backup", "restore", demo)
        names = [name.strip() for (name,) in program.query("select name from persons where name is not null")
                 if len(name.strip()) > 2]
        self.assertTrue(names, "the demo world's persons")
        with sqlite3.connect(program.database) as journal:
            journal.executemany("insert or replace into settings(key, value) values (?, 'true')",
                                [("personal_insiders_enabled",), ("negative_events_enabled",)])
        program.start()
        # The demo world's old percentage goals ask to be settled first.
        migration = program.find("push button", "Übernehmen", timeout=5, missing_ok=True)
        if migration is not None:
            program.press(migration)
            program.gone("push button", "Übernehmen")
        program.press("push button", "Privacy Mode (Strg+Umschalt+P)")
        program.wait_for(lambda: program.frame().name.startswith("Workspace"), "the privacy title")
        leaks = []

        def look(where):
            for node in program.nodes():
                texts = [node.name or ""]
                if node.getRoleName() in ("label", "text", "heading", "static"):
                    try:
                        texts.append(program.text_of(node))
                    except Exception:
                        pass
                for text in texts:
                    leaks.extend(f"{where}: {node.getRoleName()} {text[:80]!r}" for name in names if name in text)

        for page in ("Dashboard", "Personen", "Timeline", "Rankings", "Flirtdex", "Interview", "Statistiken",
                     "Achievements", "Backup & Daten", "Einstellungen"):
            program.nav(page)
            program.wait_for(lambda: program.nodes("heading"), f"the page {page}")
            look(page)
        # The pages opened on top of the main window.
        for page, opener in (("Personen", lambda: program.find("list item", re.compile("Privater Eintrag,"))),
                             ("Rankings", lambda: program.find("list item", re.compile(".*Privater Eintrag"))),
                             ("Statistiken", lambda: program.find("list item", "Kompatibilitäts-Analyse"))):
            program.nav(page)
            program.press(opener())
            program.find("push button", "Zurück")
            look(f"{page}, on top")
            program.press("push button", "Zurück")
            program.gone("push button", "Zurück")
        looked = []

        def look_at_tips(where):
            # Every button's tooltip, shown where the pointer rests on it.
            for button in program.nodes("push button"):
                if not program.on_screen(button):
                    continue
                extents = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                subprocess.run(["xdotool", "mousemove", str(extents.x + extents.width // 2),
                                str(extents.y + extents.height // 2)], check=True)
                if program.find("tool tip", None, timeout=1, missing_ok=True) is not None:
                    looked.append("tool tip")
                    look(f"{where}, tooltip of {button.name!r}")
            subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)

        def look_at_dialog(button, where):
            program.press(button)
            dialog = program.dialog()
            looked.append(dialog.name)
            look(f"{where}: {dialog.name}")
            name = dialog.name
            program.key("Escape")
            program.gone("dialog", name)

        # A person's page: its dialogs, its tabs, each row's dialogs, and the
        # tooltips.
        program.nav("Personen")
        program.press(program.find("list item", re.compile("Privater Eintrag,")))
        program.find("push button", "Zurück")
        look_at_tips("Person")
        look_at_dialog(program.find("push button", "Profil bearbeiten"), "Person")
        rows = {"Timeline": ("Ereignis bearbeiten", "Ereignis löschen"),
                "Persönliche Insider": ("Insider bearbeiten", "Insider löschen?"),
                "Negative Ereignisse": ("Negatives Ereignis bearbeiten", "Eintrag löschen?")}
        for tab in ("Bewertungen", "Timeline", "Persönliche Insider", "Negative Ereignisse"):
            node = program.press("page tab", tab)
            program.wait_for(lambda: node.getState().contains(pyatspi.STATE_SELECTED), f"the tab {tab}")
            look(f"Person, {tab}")
            for name in rows.get(tab, ()):
                button = program.find("push button", name, timeout=5, missing_ok=True)
                if button is not None:
                    look_at_dialog(button, f"Person, {tab}")
            look_at_tips(f"Person, {tab}")
        # The short message of a deletion, and its undo.
        program.press("page tab", "Timeline")
        program.press(program.find("push button", "Ereignis löschen"))
        program.press(program.find("push button", "Löschen", under=program.dialog()))
        program.find("push button", "Rückgängig")
        look("Person, nach dem Löschen eines Ereignisses")
        program.press("push button", "Rückgängig")
        program.press("push button", "Zurück")
        program.gone("push button", "Zurück")
        self.assertIn("tool tip", looked)
        self.assertIn("Profil bearbeiten", looked)
        self.assertIn("Ereignis löschen?", looked)
        # Search results for the start of a name.
        search = program.find("text", "Suchen …")
        program.type_into(search, names[0][:3])
        program.wait_for(lambda: program.nodes("list item", re.compile("Privater Eintrag")), "the search results")
        look("Suche")
        program.type_into(search, "")
        # A goal's dialog and an event's page.
        program.nav("Flirtdex")
        program.press(program.find("list item", re.compile("^Privater Eintrag, ")))
        program.find("label", "Privacy Mode ist aktiv. Persönliche Inhalte sind ausgeblendet.")
        look("Ziel-Dialog")
        program.key("Escape")
        program.gone("label", "Privacy Mode ist aktiv. Persönliche Inhalte sind ausgeblendet.")
        program.nav("Timeline")
        program.press(program.find("list item", re.compile("^Privater Eintrag, Privater Eintrag")))
        program.find("push button", "Zurück")
        look("Timeline-Eintrag")
        program.press("push button", "Zurück")
        program.gone("push button", "Zurück")
        # The trash question, and the trash that the settings page opens.
        program.nav("Personen")
        row = program.find("list item", re.compile("Privater Eintrag,"))
        program.press(program.find("push button", "In Papierkorb verschieben", under=row))
        program.find("push button", "Verschieben")
        look("Papierkorb-Frage")
        program.press("push button", "Verschieben")
        program.wait_for(lambda: program.query("select count(*) from persons where deleted_at is not null")[0][0],
                         "a person in the trash")
        look("Personen nach dem Verschieben")
        program.nav("Einstellungen")
        settings_page = program.find("heading", "Einstellungen").parent
        program.press(program.reach("push button", "Papierkorb", over=settings_page))
        program.find("label", "Gelöscht: " + program.query("select substr(deleted_at, 1, 10) from persons "
                                                            "where deleted_at is not null")[0][0])
        look("Papierkorb")
        program.press("push button", "Zurück")
        self.assertEqual(leaks, [])



USABLE_ROLES = {"push button", "toggle button", "check box", "radio button", "text", "password text", "combo box",
                "list item", "page tab", "slider", "spin button", "menu item"}


if __name__ == "__main__":
    unittest.main()
