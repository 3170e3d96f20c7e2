/*
 * Sends pointer events over an X connection of its own, opened on construction and closed on
 * destruction. Callers check ready() first, because the other methods use the connection without
 * testing it.
 */
#include "ui/x_pointer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace padwright {

XPointer::XPointer() : display_(XOpenDisplay(nullptr)) {}

XPointer::~XPointer() {
    if (display_) XCloseDisplay(display_);
}

bool XPointer::ready() const {
    int event = 0, error = 0, major = 0, minor = 0;
    return display_ && XTestQueryExtension(display_, &event, &error, &major, &minor);
}

void XPointer::moveTo(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, 0);
    // Xlib buffers requests, so without the flush the motion could wait in this process.
    XFlush(display_);
}

void XPointer::button(unsigned number, bool down) {
    XTestFakeButtonEvent(display_, number, down ? True : False, 0);
    XFlush(display_);
}

bool XPointer::windowManagerRuns() const {
    // True looks the atom up without creating it; None means no client ever named it.
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data);
    if (data) XFree(data);
    // A missing property also returns Success, but with type None and count 0.
    return status == Success && type == XA_WINDOW && count == 1;
}

}  // namespace padwright
