#!/usr/bin/python3
"""Reads one application's accessible tree from the accessibility bus, as a screen reader meets it.

Prints one JSON object: every node in depth-first order (role, name, depth, the value of a
slider or progress bar, and the node's text with its embedded children's text in their places),
and the reading text of the whole window. The caller decides what the tree must hold.

Usage: walk.py APPLICATION_NAME [SECONDS_TO_WAIT_FOR_IT]
The accessibility bus is found through the session bus (DBUS_SESSION_BUS_ADDRESS).
"""
import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

EMBEDDED = "\ufffc"  # where a child object sits in its parent's text
MAX_NODES = 20000
TEXT_CAP = 400


def find_application(name, seconds):
    deadline = time.monotonic() + seconds
    while True:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                return app
        if time.monotonic() > deadline:
            return None
        time.sleep(0.25)


def own_text(node):
    text = node.get_text_iface()
    if text is None:
        return None
    return Atspi.Text.get_text(text, 0, Atspi.Text.get_character_count(text))


def value_of(node):
    value = node.get_value_iface()
    if value is None:
        return None
    return {
        "current": Atspi.Value.get_current_value(value),
        "min": Atspi.Value.get_minimum_value(value),
        "max": Atspi.Value.get_maximum_value(value),
        "text": Atspi.Value.get_text(value) if hasattr(Atspi.Value, "get_text") else None,
    }


def walk(node, depth, nodes):
    """Appends the node and its subtree to `nodes`; answers the subtree's reading text."""
    if len(nodes) >= MAX_NODES:
        return ""
    try:
        record = {
            "depth": depth,
            "role": node.get_role_name(),
            "name": node.get_name() or "",
        }
        states = node.get_state_set()
        record["focused"] = states.contains(Atspi.StateType.FOCUSED)
        value = value_of(node)
        if value is not None:
            record["value"] = value
        text = own_text(node)
        count = node.get_child_count()
    except gi.repository.GLib.GError as error:
        nodes.append({"depth": depth, "role": "unreadable", "name": str(error)})
        return ""
    nodes.append(record)
    children = []
    for i in range(count):
        child = node.get_child_at_index(i)
        children.append(walk(child, depth + 1, nodes) if child is not None else "")
    if text is None:
        reading = " ".join(c for c in children if c)
    else:
        # Each embedded object stands for the next child, in order.
        parts = text.split(EMBEDDED)
        reading = parts[0]
        for i, part in enumerate(parts[1:]):
            reading += (children[i] if i < len(children) else "") + part
    record["text"] = reading[:TEXT_CAP]
    return reading


def main():
    name = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20
    Atspi.init()
    app = find_application(name, seconds)
    if app is None:
        print(json.dumps({"error": f"no application {name} on the accessibility bus"}))
        return 1
    nodes = []
    reading = walk(app, 0, nodes)
    print(json.dumps({"nodes": nodes, "reading": reading}, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
