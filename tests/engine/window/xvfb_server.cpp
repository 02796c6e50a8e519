/*
 * Asks a window to close by sending it WM_DELETE_WINDOW over a short-lived X connection of its
 * own, flushed before closing. Does nothing if the display can't be opened.
 */
#include "xvfb_server.h"

#include <X11/Xlib.h>

namespace testing_support {

void XvfbServer::RequestClose(unsigned long window) const {
  Display* d = XOpenDisplay(name_.c_str());
  if (!d) return;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, window, False, NoEventMask, &e);
  XFlush(d);
  XCloseDisplay(d);
}

}  // namespace testing_support
