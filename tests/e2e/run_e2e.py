"""Runs the unittest cases of one end-to-end test file; fails, saying why, without tmux."""

import sys
import unittest
from pathlib import Path

NOT_RUN = 1


def main(test_file):
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    from tmux_harness import tmux_available

    if not tmux_available():
        print("tmux is not installed: the end-to-end tests cannot run (tools/deps tests)")
        return NOT_RUN
    path = Path(test_file).resolve()
    suite = unittest.defaultTestLoader.discover(str(path.parent), pattern=path.name)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if result.wasSuccessful() and result.testsRun and len(result.skipped) == result.testsRun:
        # Every test skipped: said the way GoogleTest says it, so that ctest counts the file as
        # skipped and tools/skip-reasons shows why.
        print(f"{path.name}: Skipped")
        for _, reason in result.skipped:
            print(reason)
        print(f"[  SKIPPED ] {path.stem}")
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
