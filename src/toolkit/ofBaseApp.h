// ofBaseApp: the application object that the runner drives (ofAppRunner.h).
//
// The runner calls setup once, update once more, then update and draw per frame, all on the main thread.
// Every event handler does nothing unless a subclass overrides it. Positions are window pixels, y downward;
// keys are character codes (27 is Escape); mouse buttons count from 0 (left).
#pragma once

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
};
