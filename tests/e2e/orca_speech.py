"""Orca as a blind player runs it, with its speech logged and no audio.

Speech stays on but finds no speech server: a `speechd` package that fails to import comes
first on Orca's path, so nothing is voiced and every utterance reaches the debug file (with
speech off Orca drops messages before it logs them; with a speech server and no audio device
it stalls after the first). The lines that start "SPEECH OUTPUT" are what it said.
"""
import os
import re
import shutil
import signal
import subprocess
import tempfile

from xsession import wait_until

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)' ?\{")


def missing():
    return None if shutil.which("orca") else "missing orca"


class Orca:
    def __init__(self, env, log, on_desktop):
        """Starts Orca on the session's buses (env) and waits until it shows on the AT-SPI
        desktop (on_desktop(name) says whether an application of that name is there)."""
        self.folder = tempfile.mkdtemp(prefix="qub-orca-")
        self.debug_file = os.path.join(self.folder, "debug.log")
        no_speech = os.path.join(self.folder, "no-speech-server", "speechd")
        os.makedirs(no_speech)
        with open(os.path.join(no_speech, "__init__.py"), "w") as module:
            module.write("raise ImportError('no speech server on this machine')\n")
        env = dict(env, HOME=self.folder, PYTHONPATH=os.path.dirname(no_speech))
        self.process = subprocess.Popen([
            "orca", "--replace", "-d", "braille", "-d", "braille-monitor", "-u", self.folder,
            "--debug-file", self.debug_file
        ], env=env, stdout=log, stderr=subprocess.STDOUT)
        wait_until(lambda: on_desktop("orca"), 30, 0.2, "Orca on the AT-SPI desktop")

    def stop(self):
        """Ends Orca (its debug file is written in blocks: complete only once it has ended)."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGINT)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def spoken(self):
        """What Orca said, utterance by utterance; only complete after stop()."""
        with open(self.debug_file, errors="replace") as log:
            return [m.group(1) for m in map(SPOKEN.search, log) if m]

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)
