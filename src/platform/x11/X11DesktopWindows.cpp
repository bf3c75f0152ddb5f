#include "platform/x11/X11DesktopWindows.h"

#include "platform/x11/X11Connection.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <strings.h>

namespace {

// Windows may vanish between two requests; such errors must not end the program. Xlib's error
// handler is one for the process and these connections live on other threads than the main one's:
// one handler, installed once, ignores the errors of the thread that is inside ErrorsIgnored and
// hands the others to the handler that was there before.
thread_local int ignoringErrors = 0;
int (*previousErrorHandler)(Display*, XErrorEvent*) = nullptr;

int ignoreErrorOnThisThread(Display* display, XErrorEvent* error) {
    if (ignoringErrors > 0 || previousErrorHandler == nullptr)
        return 0;
    return previousErrorHandler(display, error);
}

class ErrorsIgnored {
  public:
    explicit ErrorsIgnored(Display* display) : display_(display) {
        static const bool installed = [] {
            previousErrorHandler = XSetErrorHandler(ignoreErrorOnThisThread);
            return true;
        }();
        (void)installed;
        ++ignoringErrors;
    }
    ~ErrorsIgnored() {
        XSync(display_, False);
        --ignoringErrors;
    }

  private:
    Display* display_;
};

std::optional<unsigned long> cardinal(Display* display, Window window, const char* name, Atom type) {
    const Atom property = XInternAtom(display, name, True);
    if (property == None)
        return std::nullopt;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> value;
    if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        value = *reinterpret_cast<unsigned long*>(data);
    if (data)
        XFree(data);
    return value;
}

// The owner the window names, else the one the server knows (X-Resource extension): some windows,
// LibreOffice's slide show among them, carry no _NET_WM_PID.
std::optional<int> pidOf(Display* display, Window window) {
    if (const std::optional<unsigned long> pid = cardinal(display, window, "_NET_WM_PID", XA_CARDINAL))
        return static_cast<int>(*pid);
    XResClientIdSpec spec{window, XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue* values = nullptr;
    std::optional<int> pid;
    if (XResQueryClientIds(display, 1, &spec, &count, &values) == Success) {
        for (long i = 0; i < count && !pid; ++i) {
            const pid_t owner = XResGetClientPid(&values[i]);
            if (owner > 0)
                pid = static_cast<int>(owner);
        }
        XResClientIdsDestroy(count, values);
    }
    return pid;
}

bool hasClass(Display* display, Window window, const std::string& windowClass) {
    if (windowClass.empty())
        return true;
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return false;
    const bool matches = (hint.res_class && strcasecmp(hint.res_class, windowClass.c_str()) == 0) ||
                         (hint.res_name && strcasecmp(hint.res_name, windowClass.c_str()) == 0);
    XFree(hint.res_name);
    XFree(hint.res_class);
    return matches;
}

bool isShown(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
           !attributes.override_redirect;
}

// The topmost shown client window of the process: a child of the root, or one level down under
// a window manager's frame.
Window findWindow(Display* display, int pid, const std::string& windowClass) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return None;
    Window found = None;
    for (unsigned int i = count; i-- > 0 && found == None;) {
        if (!isShown(display, children[i]))
            continue;
        Window* inner = nullptr;
        unsigned int innerCount = 0;
        std::vector<Window> candidates{children[i]};
        if (XQueryTree(display, children[i], &root, &parent, &inner, &innerCount)) {
            candidates.insert(candidates.end(), inner, inner + innerCount);
            if (inner)
                XFree(inner);
        }
        for (Window candidate : candidates) {
            if (pidOf(display, candidate) == pid && hasClass(display, candidate, windowClass)) {
                found = candidate;
                break;
            }
        }
    }
    if (children)
        XFree(children);
    return found;
}

KeySym keysymOf(const std::string& key) {
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 0x20 &&
        static_cast<unsigned char>(key[0]) < 0x7F)
        return static_cast<KeySym>(static_cast<unsigned char>(key[0]));
    return XStringToKeysym(key.c_str());
}

KeySym modifierKeysym(const std::string& modifier) {
    if (modifier == "ctrl")
        return XK_Control_L;
    if (modifier == "shift")
        return XK_Shift_L;
    if (modifier == "alt")
        return XK_Alt_L;
    if (modifier == "super")
        return XK_Super_L;
    return NoSymbol;
}

} // namespace

std::unique_ptr<X11DesktopWindows> X11DesktopWindows::create() {
    Display* display = SLX11OpenOwnDisplay();
    if (!display)
        return nullptr;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::unique_ptr<X11DesktopWindows>(new X11DesktopWindows(display));
}

X11DesktopWindows::~X11DesktopWindows() {
    XCloseDisplay(display_);
}

std::optional<int> X11DesktopWindows::activeProcess() {
    Display* display = display_;
    ErrorsIgnored guard(display);
    Window window = None;
    if (const std::optional<unsigned long> active =
            cardinal(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW))
        window = *active;
    if (window == None) {
        int revert = 0;
        XGetInputFocus(display, &window, &revert);
    }
    // Up from the focus (a child of a client, or a client) to the window that names its owner.
    while (window != None && window != PointerRoot && window != DefaultRootWindow(display)) {
        if (const std::optional<int> pid = pidOf(display, window))
            return pid;
        Window root = 0, parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return std::nullopt;
        if (children)
            XFree(children);
        window = parent;
    }
    return std::nullopt;
}

bool X11DesktopWindows::hasWindow(int pid, const std::string& windowClass) {
    Display* display = display_;
    ErrorsIgnored guard(display);
    return findWindow(display, pid, windowClass) != None;
}

bool X11DesktopWindows::activate(int pid, const std::string& windowClass) {
    Display* display = display_;
    ErrorsIgnored guard(display);
    const Window window = findWindow(display, pid, windowClass);
    if (window == None)
        return false;
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    return true;
}

bool X11DesktopWindows::sendKey(const std::string& key, const std::vector<std::string>& modifiers) {
    Display* display = display_;
    const KeySym keysym = keysymOf(key);
    const KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
    if (code == 0)
        return false;
    std::vector<KeyCode> held;
    for (const std::string& modifier : modifiers) {
        const KeyCode modifierCode = XKeysymToKeycode(display, modifierKeysym(modifier));
        if (modifierCode == 0)
            return false;
        held.push_back(modifierCode);
    }
    // A character on the shifted level of its key ("P", "?") needs Shift held.
    if (XkbKeycodeToKeysym(display, code, 0, 0) != keysym &&
        XkbKeycodeToKeysym(display, code, 0, 1) == keysym)
        held.push_back(XKeysymToKeycode(display, XK_Shift_L));
    for (KeyCode modifierCode : held)
        XTestFakeKeyEvent(display, modifierCode, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        XTestFakeKeyEvent(display, *it, False, CurrentTime);
    XSync(display, False);
    return true;
}
