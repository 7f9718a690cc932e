# SPDX-License-Identifier: MIT
"""Waiting, with a bound, for something a test or a tool cannot be told of: the one loop that the
browser engines' driver (engines.py) and the screen-reader tests wait in."""

import time


def wait_for(what, check, seconds, or_else, step=lambda: time.sleep(0.05)):
    """Calls check() until it gives something true, and returns that, calling step() between
    tries; after `seconds` returns or_else(what) instead, which may raise."""
    deadline = time.monotonic() + seconds
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            return or_else(what)
        step()
