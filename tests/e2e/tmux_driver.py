"""A program run in a tmux server of our own (its own socket and temporary
folder), driven as a user would: keys sent, the pane read back, the cursor
and terminal modes looked at, the files its shell command wrote read."""
import os
import shutil
import subprocess
import tempfile
import time

# The flags of a terminal in the programs' raw mode, as stty -a shows them:
# signals from keys stay on for the suspend character alone (interrupt and
# quit are disabled), and nothing typed is flushed when it stops the job.
RAW_FLAGS = ("-icanon", "isig", "noflsh", "-ixon", "-echo", "-icrnl", "-opost")


def wait_for(predicate, timeout=5.0, step=0.05):
    """The first true value of predicate() within `timeout` seconds, else its last value."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


def complete_file(directory, name):
    """DIRECTORY/NAME stripped, once its last line is complete (a shell may
    still be writing it); None before."""
    try:
        with open(os.path.join(directory, name)) as f:
            text = f.read()
    except FileNotFoundError:
        return None
    return text.strip() if text.endswith("\n") else None


def environment():
    """Panes drawn as UTF-8 in 16 colours whatever the caller's locale and
    terminal, and no tmux around them to nest in."""
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", PS1="$ ")
    for name in ("TMUX", "COLORTERM"):
        env.pop(name, None)
    return env


class Tmux:
    """A private tmux server running the program. With a view (the
    default) it is seen through a second server whose pane shows what the
    first one's client draws: capture-pane of the first alone leaves out
    cells that an erase filled with a background colour, which the view
    shows as a user sees them. `term` is the pane's TERM (tmux's default
    when None)."""

    count = 0

    def __init__(self, name, view=True, term=None):
        Tmux.count += 1
        self.socket = f"{name}_{os.getpid()}_{Tmux.count}"
        self.view_socket = self.socket + "_view" if view else self.socket
        self.dir = tempfile.mkdtemp(prefix=name + "_")
        self.env = environment()
        # No status line (the pane gets every row), no wait after Esc, and
        # the pane kept once its command ends.
        options = "set-option -g status off\nset-option -s escape-time 0\n"
        self.conf = os.path.join(self.dir, "tmux.conf")
        with open(self.conf, "w") as f:
            f.write(options + "set-option -g remain-on-exit on\n"
                    + (f"set-option -g default-terminal {term}\n" if term else ""))
        self.view_conf = os.path.join(self.dir, "view.conf")
        with open(self.view_conf, "w") as f:
            f.write(options)

    def _tmux(self, socket, conf, args, check):
        result = subprocess.run(["tmux", "-u", "-f", conf, "-L", socket, *args], env=self.env,
                                capture_output=True, text=True, encoding="utf-8", errors="replace")
        if check and result.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(args)}: {result.stderr.strip()}")
        return result.stdout

    def has_view(self):
        return self.view_socket != self.socket

    def run(self, *args, check=True):
        """A tmux command to the program's server."""
        return self._tmux(self.socket, self.conf, args, check)

    def view(self, *args, check=True):
        """A tmux command to the view's server (the program's without a view)."""
        if not self.has_view():
            return self.run(*args, check=check)
        return self._tmux(self.view_socket, self.view_conf, args, check)

    def start(self, command, cols=80, rows=25):
        """Runs the shell command `command` in a pane of cols x rows."""
        self.run("new-session", "-d", "-x", str(cols), "-y", str(rows), command)
        if self.has_view():
            self.view("new-session", "-d", "-x", str(cols), "-y", str(rows),
                      f"env -u TMUX tmux -u -f {self.view_conf} -L {self.socket} attach")

    def resize(self, cols, rows):
        self.view("resize-window", "-x", str(cols), "-y", str(rows))

    def display(self, fmt):
        """A format expanded for the program's pane, e.g. #{alternate_on}."""
        return self.run("display-message", "-p", fmt).strip()

    # ---- input -------------------------------------------------------------

    def keys(self, *keys):
        """tmux key names (or send-keys flags and their arguments)."""
        self.run("send-keys", *keys)

    def type(self, text):
        """`text` typed literally, character by character."""
        self.keys("-l", text)

    def send_bytes(self, hex_text):
        """Bytes given as hex pairs ("1b 5b 41"), sent as they are."""
        self.keys("-H", *hex_text.split())

    def paste(self, text):
        """`text` written to the program at once, as a terminal's paste is."""
        path = os.path.join(self.dir, "paste")
        with open(path, "w") as f:
            f.write(text)
        self.run("load-buffer", "-b", "paste", path)
        self.run("paste-buffer", "-d", "-b", "paste")

    # ---- output ------------------------------------------------------------

    def text(self):
        """The rows of the program's pane as plain text."""
        return self.run("capture-pane", "-p", check=False)

    def capture(self):
        """What the user sees, with SGR sequences (for screen_reader.parse)."""
        return self.view("capture-pane", "-p", "-e", "-N")

    def cursor(self):
        """(x, y, shown) of the cursor the user sees, x and y from 0."""
        x, y, flag = self.view("display-message", "-p", "#{cursor_x} #{cursor_y} #{cursor_flag}").split()
        return int(x), int(y), flag == "1"

    def tty_modes(self, *stty_args):
        """What stty says of the pane's terminal, given `stty_args` (-a, -g)."""
        return subprocess.run(["stty", "-F", self.display("#{pane_tty}"), *stty_args],
                              capture_output=True, text=True).stdout

    def raw(self):
        """The pane's terminal is in the programs' raw mode."""
        flags = self.tty_modes("-a").split()
        return all(f in flags for f in RAW_FLAGS)

    # ---- what the pane's command wrote ------------------------------------

    def file(self, name):
        """A file in the temporary folder, stripped, once its last line is complete."""
        return complete_file(self.dir, name)

    def status(self):
        return self.file("status")

    def close(self):
        if self.has_view():
            self.view("kill-server", check=False)
        self.run("kill-server", check=False)
        shutil.rmtree(self.dir, ignore_errors=True)


# ---- the program's process ---------------------------------------------------

def process_state(pid):
    """The state letter of /proc/PID/stat (R, S, T, Z ...), or None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0]
    except (FileNotFoundError, ProcessLookupError):
        return None


def process_gone(pid):
    """True once the process has ended (a zombie waiting for its parent counts)."""
    return process_state(pid) in (None, "Z")
