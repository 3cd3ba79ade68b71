#!/usr/bin/python3
"""Asks a window to close the way a window manager would (WM_DELETE_WINDOW)."""
import sys

from Xlib import X, display, error, protocol


def main():
    window_id = int(sys.argv[1])
    dpy = display.Display()
    window = dpy.create_resource_object("window", window_id)
    wm_protocols = dpy.intern_atom("WM_PROTOCOLS")
    wm_delete = dpy.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=wm_protocols,
                                         data=(32, [wm_delete, X.CurrentTime, 0, 0, 0]))
    caught = error.CatchError()
    window.send_event(event, event_mask=X.NoEventMask, onerror=caught)
    # Wait until the server has carried the request out: a busy server that sees this connection
    # already closed can drop the requests still unread on it, and the close request with them.
    dpy.sync()
    dpy.close()
    if caught.get_error():
        sys.exit("could not send the close request to window %d: %s" % (window_id, caught.get_error()))


if __name__ == "__main__":
    main()
