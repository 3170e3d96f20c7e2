// The X server's own pointer, moved and clicked through the XTEST extension.
// Kept apart from Qt's headers, which Xlib's macros would break.
#pragma once

struct _XDisplay;

namespace padwright {

class XPointer {
public:
    XPointer();
    ~XPointer();
    XPointer(const XPointer&) = delete;
    XPointer& operator=(const XPointer&) = delete;

    // A display with the XTEST extension is open.
    bool ready() const;
    void moveTo(int x, int y);
    void button(unsigned number, bool down);
    // A window manager has said that it runs (_NET_SUPPORTING_WM_CHECK).
    bool windowManagerRuns() const;

private:
    _XDisplay* display_;
};

}  // namespace padwright
