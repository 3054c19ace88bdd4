// Closes the application's window as a window manager's close button does: a WM_DELETE_WINDOW
// message to the top-level window named `title` on the display, sent through libX11 (Python's
// ctypes, with no X tool to install). Xvfb runs no window manager, so the message goes straight
// to the window.
import { execFileSync } from "node:child_process";

const SEND_DELETE = String.raw`
import ctypes, sys
from ctypes import byref, c_char_p, c_int, c_long, c_uint, c_ulong, c_void_p, POINTER

x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = c_void_p
x.XOpenDisplay.argtypes = [c_char_p]
x.XDefaultRootWindow.restype = c_ulong
x.XDefaultRootWindow.argtypes = [c_void_p]
x.XInternAtom.restype = c_ulong
x.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
x.XQueryTree.argtypes = [c_void_p, c_ulong, POINTER(c_ulong), POINTER(c_ulong),
                         POINTER(POINTER(c_ulong)), POINTER(c_uint)]
x.XFetchName.argtypes = [c_void_p, c_ulong, POINTER(c_char_p)]
x.XSendEvent.argtypes = [c_void_p, c_ulong, c_int, c_long, c_void_p]
x.XFlush.argtypes = [c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int),
                ("display", c_void_p), ("window", c_ulong), ("message_type", c_ulong),
                ("format", c_int), ("data", c_long * 5), ("pad", c_long * 12)]


display = x.XOpenDisplay(sys.argv[1].encode())
if not display:
    sys.exit("no display " + sys.argv[1])
protocols = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
delete = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)


def windows(parent):
    root, up, children, count = c_ulong(), c_ulong(), POINTER(c_ulong)(), c_uint()
    if not x.XQueryTree(display, parent, byref(root), byref(up), byref(children), byref(count)):
        return []
    found = [children[i] for i in range(count.value)]
    return found + [w for child in found for w in windows(child)]


sent = 0
for window in windows(x.XDefaultRootWindow(display)):
    name = c_char_p()
    if x.XFetchName(display, window, byref(name)) and name.value == sys.argv[2].encode():
        event = ClientMessage(type=33, send_event=1, window=window, message_type=protocols, format=32)
        event.data[0] = delete
        x.XSendEvent(display, window, 0, 0, byref(event))
        sent += 1
x.XFlush(display)
print(sent)
`;

/** Asks the window titled `title` on `display` (":99") to close; answers how many were asked. */
export function closeWindowLikeAUser(display: string, title: string): number {
  return Number(
    execFileSync("python3", ["-c", SEND_DELETE, display, title])
      .toString()
      .trim(),
  );
}
