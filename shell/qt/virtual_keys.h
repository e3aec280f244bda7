#pragma once

#include <Qt>
#include <cstdint>
#include <optional>

// The Windows virtual-key code of a Qt key press, as the window procedure expects it in a
// key-down event: letters as their upper-case codes whatever Shift and Caps Lock say, digits
// and the punctuation keys of a US layout by the key rather than the character (Shift+1 is
// still the 1 key). Keys with no key-down event of their own on Windows (Alt, F10, which
// are system keys) and keys without a code give nullopt.
std::optional<std::uint32_t> VirtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers);

// The command of a key press that is one of the main window's accelerators (the resource
// table's characters with Alt, Control not held), or nullopt.
std::optional<int> AcceleratorCommand(int qtKey, Qt::KeyboardModifiers modifiers);
