"""Runs the unittest cases of one end-to-end test file; exit status 77 (skipped) without tmux."""

import sys
import unittest
from pathlib import Path

SKIPPED = 77


def main(test_file):
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    from tmux_harness import tmux_available

    if not tmux_available():
        print("tmux is not installed: end-to-end tests skipped")
        return SKIPPED
    path = Path(test_file).resolve()
    suite = unittest.defaultTestLoader.discover(str(path.parent), pattern=path.name)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
