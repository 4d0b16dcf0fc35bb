// PreviewControls: the keys of the author preview and what each one asks for.
//
// Keys arrive as the toolkit delivers them (character codes, OF_KEY_ codes for arrows and paging keys) with the
// modifiers held (OF_KEY_MODIFIER_ flags). Letters work in either case. Escape never arrives here: the toolkit
// ends the run on it, with status 0, as it does for the production.
#pragma once

enum class PreviewAction {
    None,
    TogglePause,    // Space
    SecondBack,     // Left
    SecondOn,       // Right
    FineBack,       // Shift+Left: a frame when paused, a tenth of a second when playing
    FineOn,         // Shift+Right
    PreviousScene,  // Page Up
    NextScene,      // Page Down
    Home,           // Home: the start of the script
    LoopIn,         // [
    LoopOut,        // ]
    ToggleLoop,     // L
    Reload,         // R
    ToggleOverlay,  // H
    ToggleStrip,    // T: the timeline strip
    Undo,           // Ctrl+Z: the strip's latest retime of config.xml
    Redo,           // Ctrl+Shift+Z
    Quit,           // Q
};

PreviewAction previewActionForKey(int key, int modifiers);

// The key list of --help and of the README, one key a line.
const char* previewKeyHelp();
