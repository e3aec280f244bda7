// Checks the compiled Windows resources (qub.rc, linked into this program) against the
// resource data the Qt window uses too: strings, menu, accelerators, dialog templates and
// icons, read back through USER32 as the program itself reads them. Run under Wine or on
// Windows; exit code 0 when everything matches.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "shell/resources/dialog_templates.h"
#include "shell/resources/menu_table.h"
#include "shell/resources/resource_ids.h"
#include "shell/win32/windows_api.h"

namespace {

using res::kAboutIcon;
using res::kAccelerators;
using res::kAppIcon;
using res::kClassNameString;
using res::kMainMenu;
using res::kSmallIcon;
using res::kTitleString;

// Raised by Check alone; main turns any nonzero value into exit code 1.
int failures = 0;

// Reports passes as well as failures and returns nothing, so a caller that needs a handle tests it
// again and returns early when it is null.
void Check(bool condition, const std::string& what) {
  std::printf("%s %s\n", condition ? "ok  " : "FAIL", what.c_str());
  if (!condition) ++failures;
}

// Escapes newlines and tabs so that each check stays on one line of output: a, tab, b prints as
// "a\tb". Quotes and backslashes pass unchanged, so the result is for reading, not for parsing
// back.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else
      out += c;
  }
  return out + "\"";
}

// Looks labels up by index, since a popup has no command id to be found by. The buffer holds 255
// characters and a terminator; a longer label would be cut and fail its comparison.
std::string MenuLabel(HMENU menu, int position) {
  char label[256] = {};
  GetMenuStringA(menu, static_cast<UINT>(position), label, sizeof label, MF_BYPOSITION);
  return label;
}

void CheckStrings() {
  // Both strings go through this buffer, so the title must be compared before the class name is
  // loaded over it.
  char text[100] = {};
  LoadStringA(GetModuleHandleA(nullptr), kTitleString, text, sizeof text);
  Check(std::string_view(text) == res::kTitle,
        "string " + std::to_string(kTitleString) + " is the title " + Quoted(res::kTitle));
  LoadStringA(GetModuleHandleA(nullptr), kClassNameString, text, sizeof text);
  Check(std::string_view(text) == res::kClassName, "string " + std::to_string(kClassNameString) +
                                                       " is the class name " +
                                                       Quoted(res::kClassName));
}

void CheckMenu() {
  HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kMainMenu));
  Check(menu != nullptr, "menu 109 loads");
  if (!menu) return;
  // The loop below follows the expected table, so a surplus popup in the resource shows up only in
  // this count.
  Check(GetMenuItemCount(menu) == static_cast<int>(res::kMainMenuItems.size()), "menu 109: popups");
  for (std::size_t i = 0; i < res::kMainMenuItems.size(); ++i) {
    const res::MenuPopup& popup = res::kMainMenuItems[i];
    const int position = static_cast<int>(i);
    Check(MenuLabel(menu, position) == popup.label, "popup " + Quoted(popup.label));
    HMENU sub = GetSubMenu(menu, position);
    if (!sub) continue;
    Check(GetMenuItemCount(sub) == static_cast<int>(popup.items.size()),
          "popup " + Quoted(popup.label) + ": item count");
    for (std::size_t j = 0; j < popup.items.size(); ++j) {
      const res::MenuItem& item = popup.items[j];
      const int itemPosition = static_cast<int>(j);
      // For a position that does not exist GetMenuState returns all bits set, so the test for
      // grayed, disabled or separator bits below fails such an item too.
      const UINT state = GetMenuState(sub, static_cast<UINT>(itemPosition), MF_BYPOSITION);
      Check(MenuLabel(sub, itemPosition) == item.label &&
                GetMenuItemID(sub, itemPosition) == static_cast<UINT>(item.commandId) &&
                (state & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)) == 0 &&
                ((state & MF_CHECKED) != 0) == item.checked,
            "item " + Quoted(item.label) + " gives command " + std::to_string(item.commandId) +
                ", enabled" + (item.checked ? ", checked" : ", not checked"));
    }
  }
  // The menu was never attached to a window, so it must be destroyed here; its submenus go with
  // it.
  DestroyMenu(menu);
}

void CheckAccelerators() {
  HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kAccelerators));
  Check(table != nullptr, "accelerators 109 load");
  if (!table) return;
  // CopyAcceleratorTableA returns the number copied, at most eight here, so this array must grow
  // along with a longer table.
  ACCEL entries[8] = {};
  const int count = CopyAcceleratorTableA(table, entries, 8);
  Check(count == static_cast<int>(res::kAcceleratorTable.size()), "accelerators 109: entries");
  // Stops at the shorter of the two tables. Entries are paired by index, so the same accelerators
  // in another order fail.
  for (int i = 0; i < count && i < static_cast<int>(res::kAcceleratorTable.size()); ++i) {
    const res::Accelerator& expected = res::kAcceleratorTable[static_cast<std::size_t>(i)];
    // Without FVIRTKEY the key is a character code, not a key code, so upper and lower case are
    // different entries.
    Check(entries[i].key == static_cast<WORD>(expected.character) &&
              entries[i].cmd == static_cast<WORD>(expected.commandId) &&
              (entries[i].fVirt & FVIRTKEY) == 0 && (entries[i].fVirt & FALT) != 0 &&
              (entries[i].fVirt & (FSHIFT | FCONTROL)) == 0,
          std::string("Alt+\"") + expected.character + "\" is a character accelerator for " +
              std::to_string(expected.commandId));
  }
  DestroyAcceleratorTable(table);
}

// A classic DLGTEMPLATE in memory: WORD fields, strings as UTF-16 or 0xFFFF and an ordinal,
// each item aligned to a DWORD.
class TemplateReader {
 public:
  explicit TemplateReader(const void* data) : p_(static_cast<const std::uint8_t*>(data)) {}
  // The low word comes first: 0x0040 then 0x8000 gives 0x80000040. The two reads are separate
  // statements because each moves the position, and operands of one expression have no fixed
  // order.
  std::uint32_t Dword() {
    std::uint32_t v = Word();
    return v | static_cast<std::uint32_t>(Word()) << 16;
  }
  // Assembles the value from single bytes, low one first, so bytes 34 12 give 0x1234 and the
  // position needs no alignment.
  std::uint16_t Word() {
    const std::uint16_t v = static_cast<std::uint16_t>(p_[0] | p_[1] << 8);
    p_ += 2;
    return v;
  }
  std::int16_t Short() { return static_cast<std::int16_t>(Word()); }
  // A string, or "#n" for an ordinal.
  std::string StringOrOrdinal() {
    // The first word decides the form: 0 is an empty string, 0xFFFF announces an ordinal in the
    // next word, and anything else is already the first character.
    std::uint16_t c = Word();
    if (c == 0xFFFF) return "#" + std::to_string(Word());
    std::string s;
    // Keeps the low byte of each UTF-16 unit, which leaves ASCII text intact.
    for (; c != 0; c = Word()) s += static_cast<char>(c);
    return s;
  }
  // Aligns the address itself, not the offset into the template, so it relies on the template
  // starting on a DWORD boundary. An address ending in 6 moves on to 8; one ending in 8 stays.
  void AlignDword() {
    while (reinterpret_cast<std::uintptr_t>(p_) % 4 != 0) ++p_;
  }

 private:
  // The next unread byte, in memory the reader does not own. No end is known, so fields must be
  // read exactly in template order: one skipped or read twice shifts everything after it.
  const std::uint8_t* p_;
};

// The predefined static class, by its ordinal or by name (a CONTROL statement names it).
bool IsStaticClass(const std::string& windowClass) {
  // Ordinals are printed in decimal, so the class atom 0x0082 appears as "#130". The names are
  // compared with case.
  return windowClass == "#130" || windowClass == "STATIC" || windowClass == "Static";
}

// Walks the template once from front to back, header first and then each control, reading even
// fields it does not compare in order to step over them. The expected style must leave out
// DS_SETFONT, which is masked off before the comparison.
void CheckDialog(const res::DialogTemplate& expected, DWORD expectedStyle) {
  const std::string name = "dialog " + std::to_string(expected.id);
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(expected.id), MAKEINTRESOURCEA(5));
  Check(found != nullptr, name + " exists");
  if (!found) return;
  TemplateReader in(LockResource(LoadResource(nullptr, found)));
  const DWORD style = in.Dword();
  in.Dword();  // extended style
  const int controls = in.Word();
  // Declarators are initialized from left to right, so these four reads follow the template's
  // order; as arguments of one call they would not be sure to.
  const int x = in.Short(), y = in.Short(), width = in.Short(), height = in.Short();
  const std::string menu = in.StringOrOrdinal();
  const std::string windowClass = in.StringOrOrdinal();
  const std::string title = in.StringOrOrdinal();
  int pointSize = 0;
  std::string font;
  // The point size and font name exist only when this bit is set. Read without it, they would
  // swallow the start of the first control.
  if (style & DS_SETFONT) {
    pointSize = in.Word();
    font = in.StringOrOrdinal();
  }
  Check((style & ~DS_SETFONT) == expectedStyle, name + ": window style");
  Check(title == expected.title && x == expected.x && y == expected.y && width == expected.width &&
            height == expected.height && menu.empty() && windowClass.empty(),
        name + ": " + Quoted(expected.title) + " at (" + std::to_string(expected.x) + ", " +
            std::to_string(expected.y) + "), " + std::to_string(expected.width) + " x " +
            std::to_string(expected.height));
  Check(font == expected.fontFamily && pointSize == expected.fontPointSize,
        name + ": font " + Quoted(expected.fontFamily) + " " +
            std::to_string(expected.fontPointSize));
  Check(controls == static_cast<int>(expected.controls.size()), name + ": control count");

  for (int i = 0; i < controls && i < static_cast<int>(expected.controls.size()); ++i) {
    const res::DialogControl& want = expected.controls[static_cast<std::size_t>(i)];
    // The strings before a control vary in length, so its start has to be realigned each time.
    in.AlignDword();
    const DWORD itemStyle = in.Dword();
    in.Dword();
    const int cx = in.Short(), cy = in.Short(), cw = in.Short(), ch = in.Short();
    // Read as signed, so the id 0xFFFF compares equal to -1.
    const int id = in.Short();
    const std::string itemClass = in.StringOrOrdinal();
    const std::string text = in.StringOrOrdinal();
    const int extra = in.Word();
    // The count is in bytes and a word is two, so an odd count is rounded up: 3 skips 4 bytes.
    // With 0 nothing is skipped.
    for (int b = 0; b < extra; b += 2) in.Word();

    bool kindMatches = false;
    switch (want.kind) {
      case res::ControlKind::kIcon:
        // An icon control carries the icon's resource ordinal in place of text, hence the "#n"
        // comparison.
        kindMatches = IsStaticClass(itemClass) && (itemStyle & SS_TYPEMASK) == SS_ICON &&
                      text == "#" + std::to_string(want.iconId);
        break;
      case res::ControlKind::kStaticText:
        kindMatches =
            IsStaticClass(itemClass) && (itemStyle & SS_TYPEMASK) == SS_LEFT && text == want.text;
        break;
      case res::ControlKind::kDefaultButton:
        // "#128" is the button class atom 0x0080; the low four bits of the style hold the kind of
        // button.
        kindMatches = itemClass == "#128" && (itemStyle & 0x0F) == BS_DEFPUSHBUTTON &&
                      (itemStyle & WS_TABSTOP) && text == want.text;
        break;
    }
    // The whole text was compared above; the cut to 24 characters only shortens the report line.
    Check(kindMatches && id == want.id && cx == want.x && cy == want.y && cw == want.width &&
              ch == want.height,
          name + " control " + std::to_string(i) + " (id " + std::to_string(want.id) + ") " +
              (want.kind == res::ControlKind::kIcon ? "icon " + std::to_string(want.iconId)
                                                    : Quoted(want.text.substr(0, 24))));
  }
}

void CheckIcon(int id, int size) {
  HANDLE icon =
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0);
  Check(icon != nullptr, "icon " + std::to_string(id) + " at " + std::to_string(size) + " x " +
                             std::to_string(size));
  // Loaded without LR_SHARED, so the icon belongs to this function and must be destroyed.
  if (icon) DestroyIcon(static_cast<HICON>(icon));
}

}  // namespace

int main() {
  CheckStrings();
  CheckMenu();
  CheckAccelerators();
  CheckDialog(res::kAboutDialog, DS_MODALFRAME | WS_CAPTION | WS_SYSMENU);
  CheckDialog(res::kHelpDialog, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  CheckIcon(kAppIcon, 32);
  CheckIcon(kAppIcon, 16);
  CheckIcon(kSmallIcon, 16);
  CheckIcon(kAboutIcon, 32);
  std::printf("%d failure(s)\n", failures);
  // Reduced to 0 or 1 because an exit status may keep only its low byte, where 256 failures would
  // read as success.
  return failures == 0 ? 0 : 1;
}
