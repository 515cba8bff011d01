#!/usr/bin/env python3
"""After a failed CTest run: the last lines of each failed test's output, together at the end of
the log, where a reader of a long run (or a CI page that keeps only its ends) finds them."""
import re
import sys
from pathlib import Path

LINES = 25


def main(build: Path) -> None:
    log = build / "Testing" / "Temporary" / "LastTest.log"
    if not log.exists():
        return
    text = log.read_text(errors="replace")
    # each test: "N/M Testing: name" ... "Output:" + rule + output + "<end of output>" ... "Test Failed."
    pattern = re.compile(r"^\d+/\d+ Testing: (?P<name>\S+)\n.*?^Output:\n-+\n(?P<output>.*?)^<end of output>\n(?P<tail>.*?)^Test (?P<result>Passed|Failed)",
                         re.S | re.M)
    failed = [m for m in pattern.finditer(text) if m.group("result") == "Failed"]
    for match in failed:
        lines = match.group("output").rstrip("\n").split("\n")
        print(f"==== {match.group('name')} failed; its last {min(LINES, len(lines))} lines:")
        print("\n".join(lines[-LINES:]))


if __name__ == "__main__":
    main(Path(sys.argv[1]))
