"""Checks one manual page: man renders it at 80 columns without a warning, mandoc's lint finds no
warning or error, and lexgrog reads its name line. Exit status 1 with the tools' words if not."""

import os
import shutil
import subprocess
import sys


def run(argv, env=None):
    return subprocess.run(argv, capture_output=True, text=True, env=env)


def problems(page, name):
    for tool in ("man", "mandoc", "lexgrog"):
        if shutil.which(tool) is None:
            yield f"{tool} is not installed (tools/deps tests installs man-db and mandoc)"
            return
    env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8", MANPAGER="cat", PAGER="cat")
    rendered = run(["man", "--warnings", "-l", page], env)
    if rendered.returncode != 0 or rendered.stderr:
        yield f"man --warnings -l: status {rendered.returncode}\n{rendered.stderr}"
    if "NOM" not in rendered.stdout or name not in rendered.stdout:
        yield "man -l: the rendered page lacks its NOM section or its name"
    lint = run(["mandoc", "-T", "lint", "-W", "warning", page])
    if lint.returncode != 0 or lint.stdout or lint.stderr:
        yield f"mandoc -T lint: status {lint.returncode}\n{lint.stdout}{lint.stderr}"
    names = run(["lexgrog", page])
    if names.returncode != 0 or f'"{name} - ' not in names.stdout:
        yield f"lexgrog: status {names.returncode}\n{names.stdout}{names.stderr}"


def main(page):
    name = os.path.basename(page).rsplit(".", 1)[0]
    found = list(problems(page, name))
    for problem in found:
        print(f"{page}: {problem}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
