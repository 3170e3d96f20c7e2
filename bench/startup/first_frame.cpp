// Launches a program on $DISPLAY and reports when its window is painted: the
// time, in milliseconds, from launch until a pixel of its top-level window of
// the given size first shows the given colour (polled every millisecond).
//   padwright_first_frame WIDTH HEIGHT X Y RRGGBB -- PROGRAM [ARG...]
//   padwright_first_frame WIDTH HEIGHT X Y settle -- PROGRAM [ARG...]
//   padwright_first_frame WIDTH HEIGHT X Y RRGGBB click CX CY BOX -- PROGRAM [ARG...]
// "settle" waits for the window, lets the program settle for two seconds and
// prints the pixel's colour (RRGGBB) and the program's resident memory in kB.
// "click" waits for the painted window, lets it settle for two seconds, clicks
// at CX,CY of the window (a synthetic click through the XTEST extension) and
// prints the milliseconds until the clipboard can be read and until the new
// window the click opens shows the colour BOX (RRGGBB) at its pixel 6,6; with
// BOX "learn" it prints that pixel's colour a second after the box appears.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

namespace {

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The viewable top-level window of the given size (no window manager runs).
Window FindWindow(Display* display, int width, int height) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && a.width == width &&
            a.height == height)
            found = children[i];
    }
    if (children != nullptr) XFree(children);
    return found;
}

// The pixel's colour as 0xRRGGBB, or -1 when it cannot be read yet.
long Pixel(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return -1;
    const long pixel = static_cast<long>(XGetPixel(image, 0, 0) & 0xffffff);
    XDestroyImage(image);
    return pixel;
}

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// The viewable top-level windows.
std::set<Window> Viewable(Display* display) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::set<Window> shown;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable)
                shown.insert(children[i]);
        }
    }
    if (children != nullptr) XFree(children);
    return shown;
}

// A top-level window viewable now but not before (made earlier perhaps), or 0.
Window NewWindow(Display* display, const std::set<Window>& before) {
    for (Window w : Viewable(display))
        if (!before.count(w)) return w;
    return 0;
}

// Clicks at x,y of the window and times the clipboard and the box it opens.
int TimeClick(Display* display, Window window, int x, int y, const char* box) {
    const bool learn = std::strcmp(box, "learn") == 0;
    const long boxColour = learn ? -1 : std::strtol(box, nullptr, 16);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom property = XInternAtom(display, "PADWRIGHT_BENCH_CLIP", False);
    const Window requestor = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const std::set<Window> before = Viewable(display);
    XWindowAttributes a;
    XGetWindowAttributes(display, window, &a);

    const double start = Now();
    XTestFakeMotionEvent(display, -1, a.x + x, a.y + y, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
    double clip = -1, shown = -1;
    bool asked = false;
    Window opened = 0;
    while (Now() - start < 10000 && (clip < 0 || shown < 0)) {
        if (clip < 0 && !asked && XGetSelectionOwner(display, clipboard) != None) {
            XConvertSelection(display, clipboard, utf8, property, requestor, CurrentTime);
            XFlush(display);
            asked = true;
        }
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != SelectionNotify) continue;
            if (event.xselection.property != None) clip = Now() - start;
            asked = false;  // refused: ask again
        }
        if (shown < 0 && opened == 0) opened = NewWindow(display, before);
        if (shown < 0 && opened != 0) {
            if (learn) {
                usleep(1000000);
                std::printf("%06lx\n", Pixel(display, opened, 6, 6));
                return 0;
            }
            if (Pixel(display, opened, 6, 6) == boxColour) shown = Now() - start;
        }
        usleep(500);
    }
    if (clip < 0 || shown < 0) {
        std::fprintf(stderr, "first_frame: the click gave no clipboard or no box within 10 s\n");
        return 1;
    }
    std::printf("%.2f %.2f\n", clip, shown);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool click = argc > 6 && std::strcmp(argv[6], "click") == 0;
    const int dashes = click ? 10 : 6;
    if (argc < dashes + 2 || std::strcmp(argv[dashes], "--") != 0) {
        std::fprintf(stderr,
                     "usage: %s WIDTH HEIGHT X Y RRGGBB|settle [click CX CY RRGGBB|learn] -- PROGRAM [ARG...]\n",
                     argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
    const bool settle = std::strcmp(argv[5], "settle") == 0;
    const long wanted = settle ? -1 : std::strtol(argv[5], nullptr, 16);

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_frame: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);

    // A window of the last run may still be on the screen for a moment.
    for (int i = 0; i < 2000 && FindWindow(display, width, height) != 0; ++i) usleep(1000);

    const double start = Now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[dashes + 1], argv + dashes + 1);
        _exit(127);
    }
    Window window = 0;
    double painted = -1;
    long colour = -1;
    while (Now() - start < 20000) {
        if (window == 0) window = FindWindow(display, width, height);
        if (window != 0) {
            colour = Pixel(display, window, x, y);
            if (settle ? colour >= 0 : colour == wanted) {
                painted = Now() - start;
                break;
            }
        }
        if (waitpid(child, nullptr, WNOHANG) == child) break;
        usleep(1000);
    }
    int status = 0;
    if (painted >= 0 && settle) {
        usleep(2000000);
        colour = Pixel(display, window, x, y);
        std::printf("%06lx %ld\n", colour, ResidentKb(child));
    } else if (painted >= 0 && click) {
        usleep(2000000);
        if (TimeClick(display, window, std::atoi(argv[7]), std::atoi(argv[8]), argv[9]) != 0) painted = -1;
    } else if (painted >= 0) {
        std::printf("%.2f\n", painted);
    } else {
        std::fprintf(stderr, "first_frame: no painted window within 20 s (last colour %06lx)\n", colour);
    }
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    return painted >= 0 ? 0 : 1;
}
