/* Prints the mouse cursor the X server shows now (XFixes): its name, such as "left_ptr" or "hand2", when it has
   one; "(unnamed WxH+X+Y HASH)", its size, hot spot and a hash of its pixels, when it has none; "(blank)" when
   every pixel of it is transparent (a hidden cursor).
   A cursor has a name only when it came from a cursor theme. Without one (a bare X server), X draws the shapes of
   its cursor font, which carry no name; so a test compares with the reference the same machine gives:
     cursor_shape hand2    prints, in the same form, the cursor X gives a program for the cursor font's shape
                           "hand2" (themed or the font's glyph): it shows it in a small window of its own in the
                           screen's corner and moves the pointer there; the caller moves the pointer on after.
   Built by the end-to-end tests: cc -o cursor_shape cursor_shape.c -lX11 -lXfixes */
#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static void printCursor(XFixesCursorImage* image) {
    int visible = 0;
    unsigned long hash = 2166136261u;
    for (int i = 0; i < image->width * image->height; ++i) {
        unsigned long pixel = image->pixels[i] & 0xffffffffu;  /* 32-bit ARGB in a long */
        visible |= (pixel >> 24) != 0;
        hash = ((hash ^ pixel) * 16777619u) & 0xffffffffu;
    }
    if (!visible)
        printf("(blank)\n");
    else if (image->name && image->name[0])
        printf("%s\n", image->name);
    else
        printf("(unnamed %dx%d+%d+%d %08lx)\n", image->width, image->height, image->xhot, image->yhot, hash);
}

/* Shows the cursor font's `shape` under the pointer in a window of our own and returns the server's image of it. */
static XFixesCursorImage* referenceImage(Display* display, unsigned int shape) {
    Window root = DefaultRootWindow(display);
    XSetWindowAttributes attributes;
    attributes.override_redirect = True;
    attributes.cursor = XCreateFontCursor(display, shape);
    attributes.event_mask = StructureNotifyMask;
    Window window = XCreateWindow(display, root, 0, 0, 64, 64, 0, CopyFromParent, InputOutput, CopyFromParent,
                                  CWOverrideRedirect | CWCursor | CWEventMask, &attributes);
    XMapRaised(display, window);
    XEvent event;
    do XNextEvent(display, &event); while (event.type != MapNotify);
    XWarpPointer(display, None, window, 0, 0, 0, 0, 32, 32);
    XSync(display, False);
    XFixesCursorImage* image = NULL;
    /* The server switches cursors as the pointer enters; a few looks settle it. */
    for (int look = 0; look < 50; ++look) {
        if (image) XFree(image);
        image = XFixesGetCursorImage(display);
        if (image && image->cursor_serial != 0) {
            Window rootReturn, child;
            int rx, ry, wx, wy;
            unsigned int mask;
            if (XQueryPointer(display, window, &rootReturn, &child, &rx, &ry, &wx, &wy, &mask) && wx == 32 && wy == 32)
                break;
        }
        usleep(20000);
    }
    XDestroyWindow(display, window);
    XSync(display, False);
    return image;
}

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (!display) return 2;
    XFixesCursorImage* image = NULL;
    if (argc > 1) {
        if (strcmp(argv[1], "hand2") != 0) return 4;
        image = referenceImage(display, XC_hand2);
    } else {
        image = XFixesGetCursorImage(display);
    }
    if (!image) return 3;
    printCursor(image);
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
