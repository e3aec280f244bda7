/*
 * Translates Qt key presses into Windows virtual-key codes and into accelerator commands, by range
 * arithmetic and linear searches of constant tables. VirtualKeyFor takes the first match in a
 * fixed order: letters, digits, keypad operators, shifted digits, function keys, then named keys
 * and punctuation. The order matters because Qt gives one key value to keys that Windows tells
 * apart, such as the two plus keys. AcceleratorCommand works apart from it and compares
 * characters, not virtual keys.
 */
#include "shell/qt/virtual_keys.h"

#include <array>
#include <utility>

#include "shell/messages.h"
#include "shell/resources/menu_table.h"

namespace {

// Pairs a Qt key with its Windows code. Qt reports a shifted key by its character, so one key can
// take two rows, as Key_Semicolon and Key_Colon share 0xBA.
struct KeyCode {
  int qtKey;
  std::uint32_t virtualKey;
};

// Named keys and the US layout's punctuation, shifted and plain.
constexpr std::array kKeyCodes{
    KeyCode{Qt::Key_Backspace, 0x08},    KeyCode{Qt::Key_Tab, 0x09},
    KeyCode{Qt::Key_Backtab, 0x09},      KeyCode{Qt::Key_Return, 0x0D},
    KeyCode{Qt::Key_Enter, 0x0D},        KeyCode{Qt::Key_Shift, 0x10},
    KeyCode{Qt::Key_Control, 0x11},      KeyCode{Qt::Key_Pause, 0x13},
    KeyCode{Qt::Key_CapsLock, 0x14},     KeyCode{Qt::Key_Escape, 0x1B},
    KeyCode{Qt::Key_Space, 0x20},        KeyCode{Qt::Key_PageUp, 0x21},
    KeyCode{Qt::Key_PageDown, 0x22},     KeyCode{Qt::Key_End, 0x23},
    KeyCode{Qt::Key_Home, 0x24},         KeyCode{Qt::Key_Left, vk::kLeft},
    KeyCode{Qt::Key_Up, vk::kUp},        KeyCode{Qt::Key_Right, vk::kRight},
    KeyCode{Qt::Key_Down, vk::kDown},    KeyCode{Qt::Key_Print, 0x2C},
    KeyCode{Qt::Key_Insert, 0x2D},       KeyCode{Qt::Key_Delete, 0x2E},
    KeyCode{Qt::Key_Meta, 0x5B},         KeyCode{Qt::Key_Menu, 0x5D},
    KeyCode{Qt::Key_NumLock, 0x90},      KeyCode{Qt::Key_ScrollLock, 0x91},
    KeyCode{Qt::Key_Semicolon, 0xBA},    KeyCode{Qt::Key_Colon, 0xBA},
    KeyCode{Qt::Key_Equal, 0xBB},        KeyCode{Qt::Key_Plus, 0xBB},
    KeyCode{Qt::Key_Comma, 0xBC},        KeyCode{Qt::Key_Less, 0xBC},
    KeyCode{Qt::Key_Minus, 0xBD},        KeyCode{Qt::Key_Underscore, 0xBD},
    KeyCode{Qt::Key_Period, 0xBE},       KeyCode{Qt::Key_Greater, 0xBE},
    KeyCode{Qt::Key_Slash, 0xBF},        KeyCode{Qt::Key_Question, 0xBF},
    KeyCode{Qt::Key_QuoteLeft, 0xC0},    KeyCode{Qt::Key_AsciiTilde, 0xC0},
    KeyCode{Qt::Key_BracketLeft, 0xDB},  KeyCode{Qt::Key_BraceLeft, 0xDB},
    KeyCode{Qt::Key_Backslash, 0xDC},    KeyCode{Qt::Key_Bar, 0xDC},
    KeyCode{Qt::Key_BracketRight, 0xDD}, KeyCode{Qt::Key_BraceRight, 0xDD},
    KeyCode{Qt::Key_Apostrophe, 0xDE},   KeyCode{Qt::Key_QuoteDbl, 0xDE},
};

// The shifted digits of a US layout, from 0 to 9.
constexpr std::array kShiftedDigits{Qt::Key_ParenRight,  Qt::Key_Exclam,    Qt::Key_At,
                                    Qt::Key_NumberSign,  Qt::Key_Dollar,    Qt::Key_Percent,
                                    Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk,
                                    Qt::Key_ParenLeft};

// The keypad's operator keys have codes of their own.
constexpr std::array kKeypadOperators{
    KeyCode{Qt::Key_Asterisk, 0x6A}, KeyCode{Qt::Key_Plus, 0x6B},  KeyCode{Qt::Key_Minus, 0x6D},
    KeyCode{Qt::Key_Period, 0x6E},   KeyCode{Qt::Key_Comma, 0x6E}, KeyCode{Qt::Key_Slash, 0x6F},
};

constexpr std::uint32_t kFirstFunctionKey = 0x70;  // F1

}  // namespace

std::optional<std::uint32_t> VirtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers) {
  // Qt's letter keys have the values 0x41 to 0x5A, the same as Windows' codes, so the value passes
  // unchanged.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<std::uint32_t>(qtKey);
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    const auto digit = static_cast<std::uint32_t>(qtKey - Qt::Key_0);
    // The 5 of the keypad gives 0x65, that of the main row 0x35.
    return keypad ? 0x60 + digit : 0x30 + digit;
  }
  // Must come before the shifted digits: a keypad asterisk gives 0x6A here, but without the keypad
  // flag it is Shift+8, 0x38. Keypad keys not in this table, such as Enter, go on to the searches
  // below.
  if (keypad) {
    for (const KeyCode& code : kKeypadOperators) {
      if (code.qtKey == qtKey) return code.virtualKey;
    }
  }
  for (std::size_t digit = 0; digit < kShiftedDigits.size(); ++digit) {
    // The index is the digit: Key_Exclam stands at 1 and gives 0x31.
    if (kShiftedDigits[digit] == qtKey) return static_cast<std::uint32_t>(0x30 + digit);
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
    // F10 opens the menu on Windows: a system key, no key-down event.
    if (qtKey == Qt::Key_F10) return std::nullopt;
    // F5 gives 0x70 + 4 = 0x74.
    return kFirstFunctionKey + static_cast<std::uint32_t>(qtKey - Qt::Key_F1);
  }
  for (const KeyCode& code : kKeyCodes) {
    if (code.qtKey == qtKey) return code.virtualKey;
  }
  return std::nullopt;  // Alt among them: it only ever makes system keys
}

std::optional<int> AcceleratorCommand(int qtKey, Qt::KeyboardModifiers modifiers) {
  // Shift is let through, as a character such as '?' needs it.
  if (!modifiers.testFlag(Qt::AltModifier) || modifiers.testFlag(Qt::ControlModifier)) {
    return std::nullopt;
  }
  // The table holds characters, as Windows matches them; Qt's key of a printable ASCII
  // character is that character's code (Shift with "/" is Qt::Key_Question, '?').
  for (const res::Accelerator& accelerator : res::kAcceleratorTable) {
    // The cast keeps a character above 0x7F from turning negative where char is signed.
    if (qtKey == static_cast<unsigned char>(accelerator.character)) return accelerator.commandId;
  }
  return std::nullopt;
}
