// The manual clock: the capture tool sets the position for every frame it renders; nothing is heard.
#include "toolkit/sound/ofSoundPlayer.h"
#include "toolkit/sound/sound_backend.h"

namespace {
int manualPositionMS = 0;

class ManualClock : public SoundClock {
public:
    long long positionMS() const override { return manualPositionMS; }
    // The position belongs to whoever steps the clock.
    void seekMS(long long) override {}
    void setPaused(bool) override {}
};
}  // namespace

void ofSoundSetManualPositionMS(int positionMS) { manualPositionMS = positionMS; }

std::unique_ptr<SoundClock> startManualClock() { return std::make_unique<ManualClock>(); }

int manualClockPositionMS() { return manualPositionMS; }
