/*
 * Asks the X server directly, through the display and window handles that SDL holds. Both queries
 * start in x11Of, and when it finds no X11 window they give neutral answers: no size, and full
 * screen taken as handled. A build without X11 support gives those same answers, so callers need
 * no platform checks.
 */
#include "platform/sdl/x11_geometry.hpp"

#include <SDL_syswm.h>

#if defined(SHOPALONG_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace host {

#if defined(SHOPALONG_HAVE_X11)

namespace {

bool x11Of(SDL_Window* window, Display*& display, Window& xwindow) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads the version from the struct to know its layout, so it has to be
    // filled in first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr;
}

} // namespace

std::optional<SDL_Point> x11WindowSize(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11Of(window, display, xwindow)) return std::nullopt;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, xwindow, &a)) return std::nullopt;
    return SDL_Point{a.width, a.height};
}

// A window manager of the common kind announces itself with a check window on the root.
bool windowManagerHandlesFullscreen(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11Of(window, display, xwindow)) return true;
    // True means look up without creating: None says no client has ever named this atom on the
    // server.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                    XA_WINDOW, &type, &format, &count, &after, &data);
    // An absent property still returns Success, with type None and a count of 0, so the status
    // alone proves nothing.
    bool found = status == Success && type == XA_WINDOW && count == 1 && data;
    if (data) XFree(data);
    return found;
}

#else

std::optional<SDL_Point> x11WindowSize(SDL_Window*) {
    return std::nullopt;
}

bool windowManagerHandlesFullscreen(SDL_Window*) {
    return true;
}

#endif

} // namespace host
