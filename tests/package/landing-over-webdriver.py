#!/usr/bin/env python3
"""Starts the installed program through WebKitWebDriver and waits for the landing page's flags.

    landing-over-webdriver.py PORT PROGRAM

Speaks the WebDriver protocol directly (standard library only), so it runs on the host against a
driver inside the test's Debian tree. Prints the flags' names it found.
"""
import json
import sys
import time
import urllib.request

port, program = sys.argv[1], sys.argv[2]
base = f"http://127.0.0.1:{port}"


def call(method: str, path: str, body=None):
    data = json.dumps(body).encode() if body is not None else None
    request = urllib.request.Request(base + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=60) as response:
        return json.loads(response.read())["value"]


session = call("POST", "/session", {"capabilities": {"alwaysMatch": {
    "browserName": "zevozad-tolmar",
    "webkitgtk:browserOptions": {"binary": program, "args": ["--automation"]}}}})["sessionId"]
try:
    deadline = time.time() + 60
    names = []
    while time.time() < deadline and len(names) < 8:
        names = call("POST", f"/session/{session}/execute/sync", {
            "script": "return [...document.querySelectorAll('button[aria-label]')]"
                      ".filter(b => b.querySelector('img')).map(b => b.getAttribute('aria-label'))",
            "args": []})
        time.sleep(0.5)
    print("landing page flags: " + ", ".join(names))
    sys.exit(0 if len(names) >= 8 else 1)
finally:
    call("DELETE", f"/session/{session}")
