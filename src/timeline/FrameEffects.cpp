/*
 * Defines the one shared record, starting at zoom 1 and fade 1.
 */
#include "timeline/FrameEffects.h"

FrameEffects frameEffects;
