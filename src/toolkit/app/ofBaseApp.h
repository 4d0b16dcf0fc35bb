// ofBaseApp: the application object that the runner drives (ofAppRunner.h).
//
// The runner calls setup once, update once more, then update and draw per frame, all on the main thread.
// Every event handler does nothing unless a subclass overrides it. Positions are window pixels, y downward;
// keys are character codes (27 is Escape), or one of the OF_KEY_ codes below for keys without a character;
// ofGetKeyModifiers (ofAppRunner.h) tells which modifiers were held. Mouse buttons count from 0 (left, then
// middle, right). A drag is a move with a button held (the lowest one held is named); the wheel scrolls in
// notches, positive away from the user (up) and to the right.
#pragma once

// Keys without a character code, above the byte range.
enum ofSpecialKey {
    OF_KEY_LEFT = 0x100,
    OF_KEY_UP,
    OF_KEY_RIGHT,
    OF_KEY_DOWN,
    OF_KEY_PAGE_UP,
    OF_KEY_PAGE_DOWN,
    OF_KEY_HOME,
    OF_KEY_END,
};

class ofBaseApp {
public:
    virtual ~ofBaseApp() = default;

    virtual void setup() {}
    virtual void update() {}
    virtual void draw() {}

    virtual void exit() {}
    virtual void windowResized(int /*w*/, int /*h*/) {}
    virtual void keyPressed(int /*key*/) {}
    virtual void keyReleased(int /*key*/) {}
    virtual void mouseMoved(int /*x*/, int /*y*/) {}
    virtual void mouseDragged(int /*x*/, int /*y*/, int /*button*/) {}
    virtual void mousePressed(int /*x*/, int /*y*/, int /*button*/) {}
    virtual void mouseReleased(int /*x*/, int /*y*/, int /*button*/) {}
    virtual void mouseScrolled(int /*x*/, int /*y*/, float /*scrollX*/, float /*scrollY*/) {}
};
