"""End-to-end scenarios: the real drawlet on its own Xvfb display, driven with xdotool.

The harness (harness.py, checks.py, servers.py) and the scenarios (*_scenarios.py) are apart; run
it as `python3 -m drawlet_e2e` from tests/e2e (see __main__.py).
"""
