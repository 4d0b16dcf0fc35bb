// Linux side of the sound device: alsa-lib prints its own error lines ("ALSA lib pcm.c:...: Unknown PCM default",
// eight or nine of them on a machine without a sound card) to standard error while SDL probes for a device. The
// player's one notice already says that the show plays without sound and why, so those lines are turned off.
//
// SDL loads alsa-lib at run time, so the program does not link it either: the library is opened here (the same
// copy SDL opens later, by its name) and its error handler replaced by one that prints nothing. Without
// alsa-lib there is nothing to quiet.
#include <dlfcn.h>

#include "toolkit/sound/sound_backend.h"

namespace {
// alsa-lib's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void printNothing(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void quietSoundDriverMessages() {
    static bool done = false;
    if (done) return;
    done = true;
    // Kept open for the life of the process: the handler must stay in place while SDL uses the library.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&printNothing);
}
