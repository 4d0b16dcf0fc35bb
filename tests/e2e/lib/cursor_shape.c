/* Prints the name of the mouse cursor the X server shows now (XFixes), such as "left_ptr" or "hand2", or
   "(blank)" when every pixel of it is transparent (a hidden cursor).
   Built by the end-to-end tests: cc -o cursor_shape cursor_shape.c -lX11 -lXfixes */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) return 2;
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) return 3;
    int visible = 0;
    for (int i = 0; i < image->width * image->height; ++i) visible |= (image->pixels[i] >> 24) != 0;
    printf("%s\n", !visible ? "(blank)" : image->name && image->name[0] ? image->name : "(unnamed)");
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
