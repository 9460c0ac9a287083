"""Runs a program as the terminal's foreground job, in a process group of its own, the way an
interactive shell runs it, and exits with its status (128 + n when signal n ended it).

    python3 foreground_job.py PID_FILE PROGRAM [ARGS...]

Needed to stop a program with SIGTSTP in a test: a process group whose parents are all outside
its session (the pane's shell is a child of the tmux server) is orphaned, and the system does not
stop an orphaned group. The program's pid goes to PID_FILE. A stop of the program is not its end:
this waits until it has really ended.
"""

import os
import signal
import sys


def main():
    pid_file, argv = sys.argv[1], sys.argv[2:]
    child = os.fork()
    if child == 0:
        os.setpgid(0, 0)
        signal.signal(signal.SIGTTOU, signal.SIG_IGN)  # taking the terminal from the background
        os.tcsetpgrp(0, os.getpgrp())
        signal.signal(signal.SIGTTOU, signal.SIG_DFL)
        os.execv(argv[0], argv)
    with open(pid_file + ".part", "w") as f:
        f.write(f"{child}\n")
    os.rename(pid_file + ".part", pid_file)
    while True:
        _, status = os.waitpid(child, 0)
        if os.WIFEXITED(status):
            sys.exit(os.WEXITSTATUS(status))
        if os.WIFSIGNALED(status):
            sys.exit(128 + os.WTERMSIG(status))


if __name__ == "__main__":
    main()
