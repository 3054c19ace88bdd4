#!/usr/bin/python3
"""Reads one application's accessible tree from the accessibility bus, as a screen reader meets it.

Prints one JSON object: every node in depth-first order (role, name, depth, the value of a
slider or progress bar, and the node's text with its embedded children's text in their places),
and the reading text of the whole window. The caller decides what the tree must hold.

Usage: walk.py APPLICATION_NAME [SECONDS_TO_WAIT_FOR_IT]
The accessibility bus is found through the session bus (DBUS_SESSION_BUS_ADDRESS).

Each node is asked through the AT-SPI interfaces one at a time (Accessible, Text, Value), never
through the Cache interface's GetItems: WebKitGTK's page process can crash answering a new
client's whole-cache request right after the page rebuilt its DOM, and libatspi sends that
request for every application it meets. So the bus is spoken to directly, not through libatspi.
"""
import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
gi.require_version("Gio", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

EMBEDDED = "\ufffc"  # where a child object sits in its parent's text
MAX_NODES = 20000
TEXT_CAP = 400
CALL_TIMEOUT_MS = 5000

ACCESSIBLE = "org.a11y.atspi.Accessible"
TEXT = "org.a11y.atspi.Text"
VALUE = "org.a11y.atspi.Value"
PROPERTIES = "org.freedesktop.DBus.Properties"
REGISTRY = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
NULL_PATH = "/org/a11y/atspi/null"
FOCUSED = int(Atspi.StateType.FOCUSED)


def accessibility_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    (address,) = session.call_sync(
        "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
        None, GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NONE, CALL_TIMEOUT_MS, None,
    ).unpack()
    flags = (
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    )
    return Gio.DBusConnection.new_for_address_sync(address, flags, None, None)


class Node:
    """One object on the bus: the application's unique name and the object's path."""

    def __init__(self, bus, name, path):
        self.bus, self.name, self.path = bus, name, path

    def call(self, interface, method, args=None, reply="()"):
        return self.bus.call_sync(
            self.name, self.path, interface, method, args,
            GLib.VariantType.new(reply), Gio.DBusCallFlags.NONE, CALL_TIMEOUT_MS, None,
        ).unpack()

    def prop(self, interface, name):
        return self.call(PROPERTIES, "Get", GLib.Variant("(ss)", (interface, name)), "(v)")[0]

    def props(self, interface):
        return self.call(PROPERTIES, "GetAll", GLib.Variant("(s)", (interface,)), "(a{sv})")[0]

    def children(self):
        count = self.prop(ACCESSIBLE, "ChildCount")
        if count <= 0:
            return []
        (refs,) = self.call(ACCESSIBLE, "GetChildren", reply="(a(so))")
        if len(refs) != count:
            # A socket (the web view) lists no children; it answers for its plug by index.
            refs = [
                self.call(ACCESSIBLE, "GetChildAtIndex", GLib.Variant("(i)", (i,)), "((so))")[0]
                for i in range(count)
            ]
        return [Node(self.bus, n, p) if p != NULL_PATH else None for n, p in refs]

    def role_name(self):
        (role,) = self.call(ACCESSIBLE, "GetRole", reply="(u)")
        if role < int(Atspi.Role.LAST_DEFINED) and role != int(Atspi.Role.EXTENDED):
            return Atspi.role_get_name(Atspi.Role(role))
        return self.call(ACCESSIBLE, "GetRoleName", reply="(s)")[0]


def find_application(bus, name, seconds):
    """The application named `name`, and the names of every application met on the bus."""
    deadline = time.monotonic() + seconds
    registry = Node(bus, *REGISTRY)
    while True:
        met = []
        for app in registry.children():
            try:
                if app is None:
                    continue
                met.append(app.prop(ACCESSIBLE, "Name"))
                if met[-1] == name:
                    return app, met
            except GLib.Error:
                pass  # an application that left while we asked
        if time.monotonic() > deadline:
            return None, met
        time.sleep(0.25)


def own_text(node, interfaces):
    if TEXT not in interfaces:
        return None
    count = node.prop(TEXT, "CharacterCount")
    return node.call(TEXT, "GetText", GLib.Variant("(ii)", (0, count)), "(s)")[0]


def value_of(node, interfaces):
    if VALUE not in interfaces:
        return None
    values = node.props(VALUE)
    return {
        "current": values.get("CurrentValue", 0.0),
        "min": values.get("MinimumValue", 0.0),
        "max": values.get("MaximumValue", 0.0),
        "text": values.get("Text"),
    }


def walk(node, depth, nodes):
    """Appends the node and its subtree to `nodes`; answers the subtree's reading text."""
    if len(nodes) >= MAX_NODES:
        return ""
    try:
        record = {
            "depth": depth,
            "role": node.role_name(),
            "name": node.prop(ACCESSIBLE, "Name") or "",
        }
        (states,) = node.call(ACCESSIBLE, "GetState", reply="(au)")
        record["focused"] = bool(states and states[0] & (1 << FOCUSED))
        (interfaces,) = node.call(ACCESSIBLE, "GetInterfaces", reply="(as)")
        value = value_of(node, interfaces)
        if value is not None:
            record["value"] = value
        text = own_text(node, interfaces)
        children = node.children()
    except GLib.Error as error:
        nodes.append({"depth": depth, "role": "unreadable", "name": str(error)})
        return ""
    nodes.append(record)
    readings = [walk(child, depth + 1, nodes) if child is not None else "" for child in children]
    if text is None:
        reading = " ".join(r for r in readings if r)
    else:
        # Each embedded object stands for the next child, in order.
        parts = text.split(EMBEDDED)
        reading = parts[0]
        for i, part in enumerate(parts[1:]):
            reading += (readings[i] if i < len(readings) else "") + part
    record["text"] = reading[:TEXT_CAP]
    return reading


def main():
    name = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20
    bus = accessibility_bus()
    app, met = find_application(bus, name, seconds)
    if app is None:
        print(json.dumps({"error": f"no application {name} on the accessibility bus; met: {met}"}))
        return 1
    nodes = []
    reading = walk(app, 0, nodes)
    print(json.dumps({"nodes": nodes, "reading": reading}, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
