// Windows side of the sound device: SDL's Windows audio drivers print nothing of their own, so there is
// nothing to quiet.
#include "toolkit/sound/sound_backend.h"

void quietSoundDriverMessages() {}
