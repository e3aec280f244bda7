#!/usr/bin/env python3
"""Several writers under Wine: two processes of the Windows build save their own games in one
folder at once while a third loads there and this script reads the file's bytes. No save or
load may fail for the others, and every read must be one whole save.

usage: save_writers_wine.py path/to/qub_save_writers_check.exe [SAVES]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

TIMEOUT = 120  # seconds for the whole run of the parties


def main():
    exe = os.path.abspath(sys.argv[1])
    saves = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    prefix = tempfile.mkdtemp(prefix="qub-wineprefix-")
    scratch = tempfile.mkdtemp(prefix="qub-wine-writers-")
    env = dict(os.environ, WINEPREFIX=prefix, WINEARCH="win32", WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=", DISPLAY="")
    failures = []
    try:
        subprocess.run(["wineboot", "--init"], env=env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        # One server for all parties, kept up between them.
        subprocess.run(["wineserver", "-p"], env=env)

        def run(folder, *args):
            return subprocess.Popen(["wine", exe, *args], cwd=folder, env=env,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

        games = []
        for game in (0, 1):
            alone = os.path.join(scratch, f"alone{game}")
            os.makedirs(alone)
            out, _ = run(alone, "save", "1", str(game)).communicate(timeout=TIMEOUT)
            assert out.strip() == "save 1 failed 0", out
            with open(os.path.join(alone, "QuickSave.sav"), "rb") as f:
                games.append(f.read())
        assert games[0] != games[1]

        folder = os.path.join(scratch, "game")
        os.makedirs(folder)
        path = os.path.join(folder, "QuickSave.sav")
        shutil.copy(os.path.join(scratch, "alone0", "QuickSave.sav"), path)

        reads = {"count": 0, "bad": 0}
        stop = threading.Event()

        def read():
            while not stop.is_set():
                try:
                    with open(path, "rb") as f:
                        data = f.read()
                except OSError:
                    data = None
                reads["count"] += 1
                if data not in games:
                    reads["bad"] += 1

        reader = threading.Thread(target=read)
        reader.start()
        started = time.monotonic()
        parties = [
            run(folder, "save", str(saves), "0"),
            run(folder, "save", str(saves), "1"),
            run(folder, "load", str(saves))
        ]
        outputs = [p.communicate(timeout=TIMEOUT)[0].strip() for p in parties]
        took = time.monotonic() - started
        stop.set()
        reader.join()

        expected = [f"save {saves} failed 0", f"save {saves} failed 0", f"load {saves} failed 0"]
        for got, wanted in zip(outputs, expected):
            print(("ok   " if got == wanted else "FAIL ") + f"{wanted!r}: {got!r}")
            if got != wanted:
                failures.append(got)
        with open(path, "rb") as f:
            if f.read() not in games:
                failures.append("the file left is no writer's game")
        names = sorted(os.listdir(folder))
        if names != ["QuickSave.sav"]:
            failures.append(f"the folder holds {names}")
        if reads["bad"]:
            failures.append(f"{reads['bad']} of {reads['count']} reads were not a whole save")
        print(f"2 writers x {saves} saves, 1 loader x {saves} loads in {took:.1f} s; "
              f"{reads['count']} reads, {reads['bad']} not a whole save")
    finally:
        subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
        shutil.rmtree(prefix, ignore_errors=True)
        shutil.rmtree(scratch, ignore_errors=True)
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
