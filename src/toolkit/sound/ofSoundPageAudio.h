// The page's sound output, in the browser only (sound_web.cpp).
//
// Browsers let a page's sound start only inside the viewer's gesture (a click, a tap, a key); Safari holds to
// that, Chromium lets a page that had one earlier start later. The music is decoded and played after the gesture
// that asked for the show (it may still be downloading then), so the program wakes the sound output in the
// gesture's handler: the page's audio context is made if there is none yet, and resumed. Nothing plays until
// ofSoundPlayer::play. A browser that refuses leaves the context suspended; the player's clock then gives it up
// a second after play, as it does a sound device that plays nothing.
#pragma once

// Makes the page's audio context if needed and resumes it; call it inside the handler of the viewer's gesture.
void ofSoundWakePageAudio();
