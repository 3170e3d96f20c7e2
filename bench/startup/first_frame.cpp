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
//   padwright_first_frame WIDTH HEIGHT X Y RRGGBB switch ROW NAVY X0,...,X9 learn LOOKS -- PROGRAM [ARG...]
//   padwright_first_frame WIDTH HEIGHT X Y RRGGBB switch ROW NAVY X0,...,X9 settled LOOKS ROUNDS -- PROGRAM [ARG...]
//   padwright_first_frame WIDTH HEIGHT X Y RRGGBB switch ROW NAVY X0,...,X9 early LOOKS PAGE -- PROGRAM [ARG...]
// "switch" times page switches: a click at Xi,NAVY of the window (page i's
// navigation button) until the pixel row ROW shows page i's settled look,
// polled every half millisecond. "learn" waits three seconds after the first
// frame, shows each page in turn, writes the row of each a second after its
// click to the file LOOKS and fails when two pages look alike there.
// "settled" waits three seconds after the first frame and switches ROUNDS
// times through pages 1 to 9 and back to 0, each from the one before; it
// prints a line of ten times (pages 0 to 9) a round. "early" clicks page
// PAGE's button as soon as the first frame is painted and prints the time.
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
#include <vector>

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

// ---- Page switches ------------------------------------------------------------

using Row = std::vector<unsigned long>;

// The pixel row y of the window (RRGGBB each), or empty when it cannot be read.
Row ReadRow(Display* display, Window window, int width, int y) {
    XImage* image = XGetImage(display, window, 0, y, width, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    Row row(width);
    for (int x = 0; x < width; ++x) row[x] = XGetPixel(image, x, 0) & 0xffffff;
    XDestroyImage(image);
    return row;
}

void Click(Display* display, Window window, int x, int y) {
    XWindowAttributes a;
    XGetWindowAttributes(display, window, &a);
    XTestFakeMotionEvent(display, -1, a.x + x, a.y + y, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
}

struct Switcher {
    Display* display;
    Window window;
    int width, row, navY;
    std::vector<int> navX;  // the ten buttons' middles
    std::vector<Row> looks;  // each page's settled row

    // Clicks page `page`'s button and returns the milliseconds until the row
    // shows its look, or -1 after ten seconds.
    double Time(int page) const {
        const double start = Now();
        Click(display, window, navX[page], navY);
        while (Now() - start < 10000) {
            if (ReadRow(display, window, width, row) == looks[page]) return Now() - start;
            usleep(500);
        }
        return -1;
    }
};

bool ReadLooks(const char* file, std::size_t width, std::vector<Row>& looks) {
    std::ifstream in(file, std::ios::binary);
    looks.assign(10, Row(width));
    for (Row& look : looks)
        if (!in.read(reinterpret_cast<char*>(look.data()), static_cast<std::streamsize>(width * sizeof(unsigned long))))
            return false;
    return true;
}

// Runs one of the switch modes on the painted window; false on a failure.
bool TimeSwitches(Switcher& s, const char* how, const char* file, const char* count) {
    if (std::strcmp(how, "learn") == 0) {
        usleep(3000000);
        s.looks.assign(10, Row());
        for (int k = 1; k <= 10; ++k) {
            const int page = k % 10;
            Click(s.display, s.window, s.navX[page], s.navY);
            usleep(1000000);
            s.looks[page] = ReadRow(s.display, s.window, s.width, s.row);
        }
        for (int i = 0; i < 10; ++i)
            for (int j = i + 1; j < 10; ++j)
                if (s.looks[i] == s.looks[j]) {
                    std::fprintf(stderr, "first_frame: pages %d and %d look alike on row %d\n", i, j, s.row);
                    return false;
                }
        std::ofstream out(file, std::ios::binary);
        for (const Row& look : s.looks)
            out.write(reinterpret_cast<const char*>(look.data()),
                      static_cast<std::streamsize>(look.size() * sizeof(unsigned long)));
        return static_cast<bool>(out);
    }
    if (!ReadLooks(file, s.width, s.looks)) {
        std::fprintf(stderr, "first_frame: cannot read the looks in %s\n", file);
        return false;
    }
    if (std::strcmp(how, "early") == 0) {
        const double ms = s.Time(std::atoi(count));
        if (ms < 0) return false;
        std::printf("%.2f\n", ms);
        return true;
    }
    usleep(3000000);
    for (int round = 0, rounds = std::atoi(count); round < rounds; ++round) {
        double ms[10];
        for (int k = 1; k <= 10; ++k) {
            const int page = k % 10;
            if ((ms[page] = s.Time(page)) < 0) return false;
            usleep(100000);  // hover and focus repaints done
        }
        for (int page = 0; page < 10; ++page) std::printf("%.2f%c", ms[page], page == 9 ? '\n' : ' ');
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool click = argc > 6 && std::strcmp(argv[6], "click") == 0;
    const bool switches = argc > 6 && std::strcmp(argv[6], "switch") == 0;
    int dashes = click ? 10 : 6;
    if (switches) dashes = argc > 10 && std::strcmp(argv[10], "learn") == 0 ? 12 : 13;
    if (argc < dashes + 2 || std::strcmp(argv[dashes], "--") != 0) {
        std::fprintf(stderr,
                     "usage: %s WIDTH HEIGHT X Y RRGGBB|settle [click CX CY RRGGBB|learn] -- PROGRAM [ARG...]\n"
                     "       %s WIDTH HEIGHT X Y RRGGBB switch ROW NAVY X0,...,X9 learn LOOKS|settled LOOKS "
                     "ROUNDS|early LOOKS PAGE -- PROGRAM [ARG...]\n",
                     argv[0], argv[0]);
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
    } else if (painted >= 0 && switches) {
        Switcher s{display, window, width, std::atoi(argv[7]), std::atoi(argv[8]), {}, {}};
        for (const char* x = argv[9]; *x != '\0'; ++x) {
            s.navX.push_back(std::atoi(x));
            x = std::strchr(x, ',');
            if (x == nullptr) break;
        }
        if (s.navX.size() != 10) {
            std::fprintf(stderr, "first_frame: ten button positions wanted, not %s\n", argv[9]);
            painted = -1;
        } else if (!TimeSwitches(s, argv[10], argv[11], dashes == 13 ? argv[12] : nullptr)) {
            painted = -1;
        }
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
