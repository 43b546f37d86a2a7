#!/usr/bin/env python3
"""Every test CTest knows in a build folder says how it reports a skip (SKIP_RETURN_CODE or
SKIP_REGULAR_EXPRESSION), so a test that skipped is never counted as passed.

Usage: every_test_has_a_skip_rule.py CTEST BUILD_DIR
"""

import json
import subprocess
import sys

SKIP_RULES = ("SKIP_RETURN_CODE", "SKIP_REGULAR_EXPRESSION")


def tests_without_a_skip_rule(listing):
    """The names of the tests in ctest's json-v1 listing that carry no skip rule."""
    missing = []
    for test in listing["tests"]:
        names = {prop["name"] for prop in test.get("properties", [])}
        if not names.intersection(SKIP_RULES):
            missing.append(test["name"])
    return missing


def main():
    ctest, build_dir = sys.argv[1:3]
    shown = subprocess.run([ctest, "--show-only=json-v1"], cwd=build_dir, capture_output=True, text=True)
    if shown.returncode != 0:
        print(f"FAIL: ctest --show-only=json-v1 failed in {build_dir}: {shown.stderr}", file=sys.stderr)
        return 1
    listing = json.loads(shown.stdout)
    if not listing.get("tests"):
        print(f"FAIL: ctest lists no tests in {build_dir}", file=sys.stderr)
        return 1
    missing = tests_without_a_skip_rule(listing)
    if missing:
        print("FAIL: these tests would pass when they skip, as they carry no skip rule:", file=sys.stderr)
        for name in missing:
            print(f"  {name}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
