// LauncherTemplate: the start-up dialog of the Windows build as a Win32 dialog template in memory (a DLGTEMPLATE,
// its title, then one DLGITEMTEMPLATE per control with its class and text), as DialogBoxIndirectParamW takes it.
//
// Texts are UTF-8 of any length and reach the template as UTF-16; the template is as long as its contents need.
// Positions are dialog units (launcherLayout). Only the Windows build compiles this (LauncherTemplate_windows.cpp);
// nothing here makes a window or fails.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/LauncherModel.h"

struct LauncherControl {
    enum class Kind { Text, CheckBox, Button };
    Kind kind = Kind::Text;
    DialogRect rect;
    int id = 0;
    std::string text;  // UTF-8
};

struct LauncherDialogContent {
    std::string title;  // UTF-8
    int width = 0;
    int height = 0;
    std::vector<LauncherControl> controls;
};

// The production's dialog: the six text lines (their ids those of linkLines), the check box, then the two buttons
// ("Demo" as IDOK, "Die" as IDCANCEL). The text lines come before the buttons, so looking up id 1 or 2 finds the
// address line, not the button of the same id.
LauncherDialogContent launcherDialogContent();

// The check box's control id.
inline constexpr int launcherFullscreenBoxId = 20;

// The template of `content`, in 32-bit words so that it starts on a DWORD boundary, as Win32 requires.
std::vector<std::uint32_t> launcherDialogTemplate(const LauncherDialogContent& content);
