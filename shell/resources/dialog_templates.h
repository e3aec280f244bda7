#pragma once

#include <array>
#include <span>
#include <string_view>

#include "shell/messages.h"

// The About (103) and Help (129) dialog templates. Positions and sizes are in dialog units
// of the template's font: a horizontal unit is a quarter of the font's average character
// width, a vertical unit an eighth of its height. The dialog's position is taken from the
// top-left corner of the owner's client area.
namespace res {

enum class ControlKind { kIcon, kStaticText, kDefaultButton };

struct DialogControl {
  ControlKind kind;
  int id;  // -1: none
  int x, y, width, height;
  std::string_view text;  // the label or the text; empty for an icon
  int iconId = 0;         // for an icon
};

struct DialogTemplate {
  int id;
  std::string_view title;
  int x, y, width, height;
  std::string_view fontFamily;
  int fontPointSize;
  std::span<const DialogControl> controls;
};

inline constexpr int kNoControlId = -1;

// Where the system lacks a template's font, the dialogs use this one instead: a sans that the
// program's dependencies install, in which every text of both templates fits its control (the
// stand-in the font matcher would pick, DejaVu Sans 8, lays the longer help lines out wider).
// Dialog units then follow this font.
inline constexpr std::string_view kSubstituteFontFamily = "DejaVu Sans Condensed";
inline constexpr int kSubstituteFontPointSize = 9;

inline constexpr std::array<DialogControl, 3> kAboutControls{{
    {ControlKind::kIcon, 2, 7, 34, 21, 20, "", 107},
    {ControlKind::kIcon, 3, 7, 6, 21, 20, "", 130},
    {ControlKind::kStaticText, kNoControlId, 34, 2, 96, 51,
     "QUB\n\nFour in a row in 3D.\n\nBy the QUB developers.", 0},
}};

inline constexpr DialogTemplate kAboutDialog{
    dlg::kAbout, "About", 22, 17, 136, 65, "MS Sans Serif", 8, kAboutControls};

inline constexpr std::array<DialogControl, 4> kHelpControls{{
    {ControlKind::kDefaultButton, dlg::kOk, 63, 189, 50, 14, "Done", 0},
    {ControlKind::kStaticText, kNoControlId, 7, 94, 172, 89,
     "Mouse Controls:\n  Left Button:\tPlace ball onto poll\n  Right Button:\tHold down and "
     "move to rotate board\n\nKeyboard Controls:\n  c\t\tCenter view\n  u\t\tUndo last move\n"
     "  r\t\tRedo move (cancel undo)\n  n\t\tNew game\n  Up/Down\tZoom in / out\n  "
     "Left/Right\tChange ball size",
     0},
    {ControlKind::kStaticText, kNoControlId, 7, 7, 172, 41,
     "QUB Help:\nThe Object of QUB is to get 4 balls in a row (in any direction).  The turns "
     "alternate between the two players, and each turn you are allowed to place one ball on "
     "one of the \"polls\", because of gravity, the ball",
     0},
    {ControlKind::kStaticText, kNoControlId, 7, 48, 172, 36,
     "will fall to the lowest possition on that poll. To select a poll, just left click on "
     "the highest ball on that poll (or the corresponding point on the lower grid).\n\tEnjoy.",
     0},
}};

inline constexpr DialogTemplate kHelpDialog{
    dlg::kHelp, "QUB Controls:", 0, 0, 186, 212, "MS Sans Serif", 8, kHelpControls};

inline constexpr std::array<const DialogTemplate*, 2> kDialogTemplates{&kAboutDialog, &kHelpDialog};

// The template of a ShowModalDialog id; nullptr for an id that has none.
constexpr const DialogTemplate* FindDialogTemplate(int templateId) {
  for (const DialogTemplate* dialogTemplate : kDialogTemplates) {
    if (dialogTemplate->id == templateId) return dialogTemplate;
  }
  return nullptr;
}

}  // namespace res
