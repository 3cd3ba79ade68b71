#!/usr/bin/python3
"""Asks a window to close the way a window manager would (WM_DELETE_WINDOW)."""
import sys

from Xlib import X, display, protocol


def main():
    window_id = int(sys.argv[1])
    dpy = display.Display()
    window = dpy.create_resource_object("window", window_id)
    wm_protocols = dpy.intern_atom("WM_PROTOCOLS")
    wm_delete = dpy.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=wm_protocols,
                                         data=(32, [wm_delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    dpy.flush()


if __name__ == "__main__":
    main()
