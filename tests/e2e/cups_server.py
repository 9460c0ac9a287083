"""A private printing server for a test: cupsd on its own configuration in a temporary folder,
listening on a Unix socket there, with one raw queue whose device is the backend `keep` below,
which writes each job's bytes (and its title) into a folder. Clients reach it through
CUPS_SERVER set to the socket (`env`). Stopped by its process id.

    with CupsServer(folder) as server:          # raises unittest.SkipTest when cupsd cannot run
        ...CUPS_SERVER=server.socket...
        server.wait_for_jobs(1)                 # [(title, bytes)]
"""

import os
import shutil
import signal
import subprocess
import time
import unittest
from pathlib import Path

QUEUE = "bureau"
CUPSD = "/usr/sbin/cupsd"
SYSTEM_SERVER_BIN = Path("/usr/lib/cups")
START_TIMEOUT = 20.0
JOB_TIMEOUT = 20.0
POLL = 0.05

# The queue's device: each job's bytes into <folder>/<job>.data, its title into <job>.title.
# A file written under another name first and renamed, so that a reader never sees half a job.
KEEP_BACKEND = """#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct keep "Unknown" "Test device"'; exit 0; fi
folder=${DEVICE_URI#keep:}
if [ $# -ge 6 ]; then cat "$6" > "$folder/.$1.part"; else cat > "$folder/.$1.part"; fi || exit 1
printf '%s' "$3" > "$folder/$1.title"
mv "$folder/.$1.part" "$folder/$1.data"
"""

CUPSD_CONF = """Listen {socket}
LogLevel debug
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
"""

CUPS_FILES_CONF = """ServerRoot {root}/etc
RequestRoot {root}/spool
StateDir {root}/state
CacheDir {root}/cache
ServerBin {root}/bin
DataDir /usr/share/cups
AccessLog {root}/log/access_log
ErrorLog {root}/log/error_log
PageLog {root}/log/page_log
User lp
Group lp
SystemGroup root
"""


class CupsServer:
    def __init__(self, folder):
        self.root = Path(folder)
        self.socket = str(self.root / "cups.sock")
        self.jobs_folder = self.root / "jobs"
        self.process = None

    @property
    def env(self):
        return {"CUPS_SERVER": self.socket}

    def _lpadmin(self, *arguments):
        return subprocess.run(["lpadmin", *arguments], env={**os.environ, **self.env},
                              capture_output=True, text=True, timeout=START_TIMEOUT)

    def start(self):
        if not Path(CUPSD).is_file() or shutil.which("lpadmin") is None:
            raise unittest.SkipTest("cupsd or lpadmin is not installed (Debian package cups)")
        if os.geteuid() != 0:
            raise unittest.SkipTest("cupsd runs its jobs as user lp, which needs root")
        for sub in ("etc", "spool", "state", "cache", "log", "bin/backend"):
            (self.root / sub).mkdir(parents=True, exist_ok=True)
        # cupsd, running as lp, must reach its folders and the backend must write the jobs.
        os.chmod(self.root, 0o755)
        self.jobs_folder.mkdir()
        os.chmod(self.jobs_folder, 0o777)
        for part in ("filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"):
            if (SYSTEM_SERVER_BIN / part).exists():
                (self.root / "bin" / part).symlink_to(SYSTEM_SERVER_BIN / part)
        backend = self.root / "bin" / "backend" / "keep"
        backend.write_text(KEEP_BACKEND)
        os.chmod(backend, 0o755)  # not 0700: cupsd then runs it as lp, not as root
        (self.root / "etc" / "cupsd.conf").write_text(CUPSD_CONF.format(socket=self.socket))
        (self.root / "etc" / "cups-files.conf").write_text(
            CUPS_FILES_CONF.format(root=self.root))
        self.process = subprocess.Popen(
            [CUPSD, "-f", "-c", str(self.root / "etc" / "cupsd.conf"),
             "-s", str(self.root / "etc" / "cups-files.conf")],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.monotonic() + START_TIMEOUT
        while not Path(self.socket).exists():
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise unittest.SkipTest("cupsd did not start: " + self._log_tail())
            time.sleep(POLL)
        added = self._lpadmin("-p", QUEUE, "-v", "keep:" + str(self.jobs_folder), "-E")
        if added.returncode != 0:
            self.stop()
            raise unittest.SkipTest("cupsd refused the test queue: " + added.stderr.strip())
        return self

    def make_default(self):
        made = self._lpadmin("-d", QUEUE)
        if made.returncode != 0:
            raise AssertionError("lpadmin -d: " + made.stderr)

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=START_TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.process is not None and self.process.stderr is not None:
            self.process.stderr.close()

    def _log_tail(self):
        log = self.root / "log" / "error_log"
        stderr = ""
        if self.process is not None and self.process.stderr is not None and \
                self.process.poll() is not None:
            stderr = self.process.stderr.read().decode(errors="replace")
        text = log.read_text(errors="replace") if log.is_file() else ""
        lines = [line for line in (stderr + text).splitlines() if line.startswith(("E ", "cupsd"))]
        return " / ".join(lines[-3:]) or "no message"

    def jobs(self):
        """The jobs the device got, in order: (title, bytes)."""
        done = sorted(self.jobs_folder.glob("*.data"), key=lambda p: int(p.stem))
        return [((self.jobs_folder / (p.stem + ".title")).read_text(), p.read_bytes())
                for p in done]

    def wait_for_jobs(self, count, timeout=JOB_TIMEOUT):
        deadline = time.monotonic() + timeout
        while len(self.jobs()) < count:
            if time.monotonic() > deadline:
                raise AssertionError("the printer got %d job(s), not %d; server: %s"
                                     % (len(self.jobs()), count, self._log_tail()))
            time.sleep(POLL)
        return self.jobs()

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
