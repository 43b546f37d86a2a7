"""Runs one end-to-end scenario, or lists them all.

Usage: python3 -m drawlet_e2e --drawlet BIN --probe BIN [--corpus DIR] [--require-corpus] [--keep] SCENARIO
       python3 -m drawlet_e2e --list
Exit codes: 0 passed, 1 failed (a missing tool fails too), 77 skipped (no corpus where none is required,
or no private mount namespace on this machine).
"""

import argparse
import sys
import traceback

# The scenario modules register their scenarios.
from . import link_scenarios, shutdown_scenarios, url_scenarios, window_scenarios  # noqa: F401
from .harness import SCENARIOS, SKIP, Session, Skipped


def main():
    parser = argparse.ArgumentParser(prog="python3 -m drawlet_e2e", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", action="store_true", help="print the scenarios' names, one a line")
    parser.add_argument("--drawlet")
    parser.add_argument("--probe")
    parser.add_argument("--corpus", default="")
    parser.add_argument("--require-corpus", action="store_true", help="fail, not skip, without the corpus")
    parser.add_argument("--keep", action="store_true", help="keep the temporary files")
    parser.add_argument("scenario", nargs="?", choices=sorted(SCENARIOS))
    options = parser.parse_args()
    if options.list:
        print("\n".join(SCENARIOS))
        return 0
    if not (options.drawlet and options.probe and options.scenario):
        parser.error("--drawlet, --probe and a scenario are needed to run one")

    session, failed = None, True
    try:
        session = Session(options)
        SCENARIOS[options.scenario](session)
        failed = False
        print(f"PASS {options.scenario}")
        return 0
    except Skipped as skipped:
        failed = False
        print(f"SKIP {options.scenario}: {skipped}")
        return SKIP
    except Exception:  # noqa: BLE001 - every other error fails the scenario with its trace
        traceback.print_exc()
        print(f"FAIL {options.scenario}")
        return 1
    finally:
        if session is not None:
            session.close(failed)


sys.exit(main())
