/*
 * Pins the two lookups that turn a Qt key press into what the shell acts on: VirtualKeyFor gives a
 * Windows key code, AcceleratorCommand a command id. Both take the key with its modifiers and
 * answer an empty optional for a press they do not map. The tests call them directly with literal
 * keys, so no widget or event takes part.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "shell/messages.h"
#include "shell/qt/virtual_keys.h"

namespace {

TEST(VirtualKeys, LettersDigitsAndNamedKeysGetTheirWindowsCodes) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    std::optional<std::uint32_t> code;
  };
  // Modifiers can pick the code: Key_7 alone is 0x37, with KeypadModifier 0x67. Shifted symbols go
  // back to the key that types them on a US layout, so ')' gives 0x30, the 0 key.
  const Case cases[] = {
      {Qt::Key_A, Qt::NoModifier, 0x41},
      {Qt::Key_U, Qt::ShiftModifier, 0x55},  // Qt reports letters upper-case either way
      {Qt::Key_Z, Qt::NoModifier, 0x5A},
      {Qt::Key_Left, Qt::NoModifier, 0x25},
      {Qt::Key_Up, Qt::KeypadModifier, 0x26},
      {Qt::Key_Right, Qt::NoModifier, 0x27},
      {Qt::Key_Down, Qt::NoModifier, 0x28},
      {Qt::Key_0, Qt::NoModifier, 0x30},
      {Qt::Key_7, Qt::NoModifier, 0x37},
      {Qt::Key_7, Qt::KeypadModifier, 0x67},
      {Qt::Key_Exclam, Qt::ShiftModifier, 0x31},  // Shift+1 is still the 1 key
      {Qt::Key_ParenRight, Qt::ShiftModifier, 0x30},
      {Qt::Key_Space, Qt::NoModifier, 0x20},
      {Qt::Key_Escape, Qt::NoModifier, 0x1B},
      {Qt::Key_Return, Qt::NoModifier, 0x0D},
      {Qt::Key_Enter, Qt::KeypadModifier, 0x0D},
      {Qt::Key_Tab, Qt::NoModifier, 0x09},
      {Qt::Key_Shift, Qt::ShiftModifier, 0x10},
      {Qt::Key_F1, Qt::NoModifier, 0x70},
      {Qt::Key_F12, Qt::NoModifier, 0x7B},
      {Qt::Key_Slash, Qt::NoModifier, 0xBF},
      {Qt::Key_Question, Qt::ShiftModifier, 0xBF},
      {Qt::Key_Plus, Qt::KeypadModifier, 0x6B},
      {Qt::Key_F10, Qt::NoModifier, std::nullopt},  // a system key on Windows
      {Qt::Key_Alt, Qt::AltModifier, std::nullopt},
      {Qt::Key_unknown, Qt::NoModifier, std::nullopt},
  };
  // A failure prints the key in decimal and leaves the modifiers out, so both Key_7 rows show as
  // 55.
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFor(c.key, c.modifiers), c.code) << c.key;
}

TEST(VirtualKeys, AltWithQuestionMarkOrSlashIsTheAboutAccelerator) {
  const std::optional<int> about = cmd::kAbout;
  EXPECT_EQ(AcceleratorCommand(Qt::Key_Slash, Qt::AltModifier), about);
  EXPECT_EQ(AcceleratorCommand(Qt::Key_Question, Qt::AltModifier | Qt::ShiftModifier), about);
  EXPECT_EQ(AcceleratorCommand(Qt::Key_Slash, Qt::NoModifier), std::nullopt);
  EXPECT_EQ(AcceleratorCommand(Qt::Key_Question, Qt::ShiftModifier), std::nullopt);
  EXPECT_EQ(AcceleratorCommand(Qt::Key_A, Qt::AltModifier), std::nullopt);
  // Control on top of Alt cancels the match, while Shift with '?' does not.
  EXPECT_EQ(AcceleratorCommand(Qt::Key_Slash, Qt::AltModifier | Qt::ControlModifier), std::nullopt);
}

}  // namespace
