# SPDX-License-Identifier: MIT
"""A screen reader speaking into a file: Orca on a display and a session bus of its own,
speaking through a speech server of its own whose only voice appends each utterance to a file.
Nothing of it touches the user's desktop, home or Orca: every folder, socket and setting lives
in one temporary folder, the display number and the bus address are chosen at run time, and
everything started here is stopped at the end."""

import json
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

# Between two utterances in the file; an utterance may hold line breaks of its own.
SEPARATOR = "\x1e"

# The commands the session needs, by the Debian package that brings them.
COMMANDS = {
    "Xvfb": "xvfb",
    "dbus-daemon": "dbus-daemon",
    "speech-dispatcher": "speech-dispatcher",
    "orca": "orca",
    "xdotool": "xdotool",
    "localedef": "libc-bin",
    "unshare": "util-linux",
    "matchbox-window-manager": "matchbox-window-manager",
    "xprop": "x11-utils",
}
LOCALE_SOURCE = "/usr/share/i18n/locales/ja_JP"
GENERIC_MODULE = "/usr/lib/speech-dispatcher-modules/sd_generic"


class Unavailable(Exception):
    """A mechanism the session needs is missing from this system."""


def missing_mechanism():
    """Why the session cannot run here, or None."""
    for command, package in COMMANDS.items():
        if shutil.which(command) is None:
            return f"{command} is missing (Debian package {package})"
    probe = subprocess.run(orca_namespace() + ["true"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    if probe.returncode != 0:
        return "no process namespace can be made here (unshare), and Orca starts only once a user"
    if not os.path.exists(LOCALE_SOURCE):
        return f"{LOCALE_SOURCE} is missing (Debian package locales)"
    if not os.path.exists(GENERIC_MODULE):
        return f"{GENERIC_MODULE} is missing (Debian package speech-dispatcher)"
    return None


def orca_namespace():
    """The command that starts a program in a process namespace of its own."""
    unshare = ["unshare", "--pid", "--fork", "--mount-proc"]
    if os.getuid() != 0:
        unshare[1:1] = ["--user", "--map-root-user", "--mount"]
    return unshare


def owns_display_socket(pid, display):
    """Whether the display's abstract socket, if there is one, is the process's."""
    name = f"@/tmp/.X11-unix/X{display}"
    with open("/proc/net/unix") as f:
        inodes = {fields[6] for fields in (line.split() for line in f)
                  if len(fields) >= 8 and fields[7] == name}
    if not inodes:
        return True
    fd_folder = f"/proc/{pid}/fd"
    for fd in os.listdir(fd_folder):
        try:
            target = os.readlink(os.path.join(fd_folder, fd))
        except OSError:
            continue
        if target.startswith("socket:[") and target[8:-1] in inodes:
            return True
    return False


def read_line_from(fd, deadline):
    """The first line written to a pipe, waiting until the deadline."""
    data = b""
    while b"\n" not in data:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise TimeoutError("no answer on the pipe")
        chunk = os.read(fd, 256)
        if not chunk:
            raise EOFError("the pipe closed without an answer")
        data += chunk
    return data.split(b"\n", 1)[0].decode().strip()


class SpeakingSession:
    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="okurimo-speech-")
        self.utterance_file = os.path.join(self.folder, "utterances")
        self.orca_log = os.path.join(self.folder, "orca-debug.log")
        self.processes = []
        self.env = {}

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def path(self, *parts):
        return os.path.join(self.folder, *parts)

    def _start(self):
        for sub in ("home", "runtime", "locale", "speechd/modules", "orca"):
            os.makedirs(self.path(sub), exist_ok=True)
        os.chmod(self.path("runtime"), 0o700)
        # Orca and the program speak Japanese only under a Japanese locale; it is compiled into
        # the session's folder, so the system's list of locales does not matter.
        subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8",
                        self.path("locale", "ja_JP.UTF-8")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        base = {key: os.environ[key] for key in ("PATH",) if key in os.environ}
        home = self.path("home")
        base.update({
            "HOME": home,
            "XDG_RUNTIME_DIR": self.path("runtime"),
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "GSETTINGS_BACKEND": "memory",
            "LOCPATH": self.path("locale"),
            "LANGUAGE": "ja",
            "LC_ALL": "ja_JP.UTF-8",
        })
        self.env = base
        self._start_display()
        self._start_window_manager()
        self._start_bus()
        self._start_speech_server()
        self._start_orca()

    def _spawn(self, args, name, **kwargs):
        log = open(self.path(name + ".log"), "wb")
        process = subprocess.Popen(args, env=self.env, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, **kwargs)
        log.close()
        self.processes.append(process)
        return process

    def _start_display(self):
        # Xvfb picks a free display number and writes it to the pipe. It goes by the lock files
        # in /tmp, which a server in a private /tmp does not show, while that server's abstract
        # socket, where clients connect first, is shared: a display whose socket is not this
        # Xvfb's is left for the next number.
        display = self._spawn_display([])
        candidate = int(display) if display is not None else 0
        for _ in range(64):
            if display is not None and owns_display_socket(self.processes[-1].pid, display):
                break
            self._stop(self.processes.pop())
            candidate += 1
            display = self._spawn_display([":" + str(candidate)])
        else:
            raise Unavailable("no free display number")
        self.env["DISPLAY"] = ":" + display

    def _spawn_display(self, where):
        """The display number of a new Xvfb (at the given number, or any), or None when that
        number is taken."""
        read_end, write_end = os.pipe()
        try:
            self._spawn(["Xvfb", *where, "-displayfd", str(write_end), "-nolisten", "tcp",
                         "-screen", "0", "1280x1024x24"], "xvfb", pass_fds=(write_end,))
            os.close(write_end)
            write_end = -1
            return read_line_from(read_end, time.monotonic() + 30)
        except EOFError:
            return None
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)

    def _start_window_manager(self):
        # As on a desktop, the window manager gives the focus back to the calendar when a dialog
        # or a message box closes. It binds no key: the program's own keys stay the program's.
        keys = self.path("no-window-manager-keys")
        open(keys, "w").close()
        self._spawn(["matchbox-window-manager", "-use_titlebar", "no", "-use_cursor", "no",
                     "-kbdconfig", keys], "window-manager")

        def running():
            probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                   capture_output=True, text=True)
            return probe.returncode == 0 and "window id" in probe.stdout

        self.wait_until(running, 30, "the window manager")

    def _start_bus(self):
        read_end, write_end = os.pipe()
        try:
            self._spawn(["dbus-daemon", "--session", "--nofork",
                         "--print-address=" + str(write_end)], "dbus", pass_fds=(write_end,))
            os.close(write_end)
            write_end = -1
            address = read_line_from(read_end, time.monotonic() + 30)
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_speech_server(self):
        conf = self.path("speechd")
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write('LogLevel 3\n'
                    f'LogDir "{conf}"\n'
                    'AddModule "utterances" "sd_generic" "utterances.conf"\n'
                    'DefaultModule "utterances"\n'
                    'DefaultLanguage "ja"\n'
                    # The module needs an audio output to start, though it plays nothing.
                    'AudioOutputMethod "libao"\n')
        # The module's command gets the text in $DATA, its quotes escaped for the shell.
        with open(os.path.join(conf, "modules", "utterances.conf"), "w") as f:
            f.write("Debug 0\n"
                    f"GenericExecuteSynth \"printf '%s\\\\036' \\'$DATA\\' >> "
                    f"'{self.utterance_file}'\"\n"
                    # One utterance, one record: the module cuts no text into pieces.
                    "GenericMaxChunkLength 100000\n"
                    'GenericDelimiters ""\n'
                    'GenericLanguage "ja" "ja" "utf-8"\n'
                    'AddVoice "ja" "MALE1" "ja"\n')
        socket = self.path("speechd.sock")
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        self._spawn(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", conf,
                     "--socket-path", socket, "--pid-file", self.path("speechd.pid"),
                     "--log-dir", conf], "speechd")
        self.wait_until(lambda: os.path.exists(socket), 30, "the speech server's socket")

    def _start_orca(self):
        # Speech through the file's voice; no sounds, braille, key echo or tutorial hints.
        general = {
            "enableSpeech": True,
            "speechServerFactory": "orca.speechdispatcherfactory",
            "speechServerInfo": ["utterances", "utterances"],
            "enableSound": False,
            "enableBraille": False,
            "enableTutorialMessages": False,
            "enableKeyEcho": False,
            "enableEchoByCharacter": False,
            "enableEchoByWord": False,
            "enablePauseBreaks": False,
            "verbalizePunctuationStyle": 3,
            "firstStart": False,
            "startingProfile": ["Default", "default"],
            "activeProfile": ["Default", "default"],
            "profile": ["Default", "default"],
        }
        settings = {"general": general, "profiles": {"default": {"profile": ["Default", "default"]}},
                    "pronunciations": {}, "keybindings": {}}
        with open(self.path("orca", "user-settings.conf"), "w") as f:
            json.dump(settings, f)
        # Orca refuses to start beside another Orca of the same user (the user's own, or another
        # copy of this test), so it runs in a process namespace of its own where it sees no other.
        # Never --replace: that would end every Orca of the user on this machine.
        self._spawn(orca_namespace() + ["orca", "--user-prefs", self.path("orca"),
                                        "--debug-file", self.orca_log], "orca")
        self.wait_until(lambda: self.utterances(), 60, "Orca's first words")

    def wait_until(self, condition, seconds, what):
        deadline = time.monotonic() + seconds
        while not condition():
            for process in self.processes:
                if process.poll() is not None:
                    raise Unavailable(f"{process.args[0]} ended (status {process.returncode}) "
                                      f"while waiting for {what}")
            if time.monotonic() > deadline:
                raise TimeoutError(f"no {what} within {seconds} s")
            time.sleep(0.05)

    def utterances(self):
        try:
            with open(self.utterance_file, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except FileNotFoundError:
            return []
        return text.split(SEPARATOR)[:-1]

    def settle(self, since, seconds_quiet=1.5, seconds_at_most=20, until=None):
        """The utterances after the first `since`, once the speech has been quiet for a while
        (and, given `until`, once it holds for them or the time is up)."""
        deadline = time.monotonic() + seconds_at_most
        count = len(self.utterances())
        quiet_since = time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            now = len(self.utterances())
            if now != count:
                count = now
                quiet_since = time.monotonic()
                continue
            done = until is None or until(self.utterances()[since:])
            if done and time.monotonic() - quiet_since >= seconds_quiet:
                break
        return self.utterances()[since:]

    def spawn_program(self, args, cwd, name):
        env = dict(self.env)
        env.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        log = open(self.path(name + ".log"), "ab")
        process = subprocess.Popen(args, cwd=cwd, env=env, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL)
        log.close()
        return process

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True)

    def orca_log_tail(self, lines=60):
        try:
            with open(self.orca_log, encoding="utf-8", errors="replace") as f:
                return "".join(f.readlines()[-lines:])
        except FileNotFoundError:
            return ""

    @staticmethod
    def _stop(process):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()

    def close(self):
        # The bus's own children (the accessibility bus and its registry) end with it.
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
        for process in reversed(self.processes):
            self._stop(process)
        self.processes = []
        if os.environ.get("OKURIMO_KEEP_SPEECH_FOLDER"):
            print(f"speech session kept in {self.folder}")
        else:
            shutil.rmtree(self.folder, ignore_errors=True)
