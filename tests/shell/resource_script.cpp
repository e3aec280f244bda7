/*
 * Renders the resource tables as one text in the notation windres reads, adding each section to a
 * single string in a fixed order: heading, string table, icons, menu, accelerators, then dialogs.
 * ResourceScript drives it, and the helpers above it each return one piece of text and keep no
 * state, so the result depends only on the tables and the literals here. Spacing, line ends and
 * the comments inside the literals are part of the result, because a test compares it with the
 * script in the repository character for character. After a change here or in the tables, that
 * script has to be written again.
 */
#include "tests/shell/resource_script.h"

#include <array>
#include <string_view>

#include "shell/resources/dialog_templates.h"
#include "shell/resources/menu_table.h"
#include "shell/resources/resource_ids.h"

namespace {

// What the tables leave to the script: each icon's file, and each box's window style.
struct IconFile {
  int id;
  std::string_view path;
  // Goes out verbatim after the quoted path, so it brings its own // and leading spaces. Path and
  // spaces come to 21 characters in each row (13 + 8, 19 + 2, 19 + 2), which lines the notes up.
  std::string_view note;
};
constexpr std::array<IconFile, 3> kIconFiles{{
    {res::kAppIcon, "icons/qub.ico", "        // 32 x 32 and 16 x 16, 16 colours"},
    {res::kSmallIcon, "icons/qub-small.ico", "  // 16 x 16, 16 colours"},
    {res::kAboutIcon, "icons/qub-about.ico", "  // 32 x 32, 16 colours"},
}};

// Only the Help box gets WS_POPUP; an id added to the tables later takes the second style unless
// it is named here.
std::string_view DialogStyle(int templateId) {
  return templateId == dlg::kHelp ? "DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU"
                                  : "DS_MODALFRAME | WS_CAPTION | WS_SYSMENU";
}

// A string in the script's notation: newline and tab escaped, a quote doubled.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '"') {
      // A single quote mark would end the string in a resource script, so say "Hi" is written as
      // "say ""Hi""".
      out += "\"\"";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Box(int x, int y, int width, int height) {
  return std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(width) + ", " +
         std::to_string(height);
}

// Two ids go out as symbols: the script's heading defines IDC_STATIC where windows.h has not, and
// IDOK comes from windows.h. The rest are plain decimal numbers.
std::string ControlId(int id) {
  if (id == res::kNoControlId) return "IDC_STATIC";
  if (id == dlg::kOk) return "IDOK";
  return std::to_string(id);
}

std::string Control(const res::DialogControl& control) {
  const std::string box = Box(control.x, control.y, control.width, control.height);
  switch (control.kind) {
    case res::ControlKind::kIcon:
      return "    CONTROL " + std::to_string(control.iconId) + ", " + ControlId(control.id) +
             ", \"Static\", SS_ICON | WS_CHILD | WS_VISIBLE, " + box + "\n";
    case res::ControlKind::kStaticText:
      return "    LTEXT " + Quoted(control.text) + ", " + ControlId(control.id) + ", " + box + "\n";
    case res::ControlKind::kDefaultButton:
      return "    DEFPUSHBUTTON " + Quoted(control.text) + ", " + ControlId(control.id) + ", " +
             box + ", WS_TABSTOP\n";
  }
  // Reached only when kind is none of the values above; such a control adds no line to its dialog.
  return {};
}

std::string Dialog(const res::DialogTemplate& dialog) {
  std::string out = std::to_string(dialog.id) + " DIALOG " +
                    Box(dialog.x, dialog.y, dialog.width, dialog.height) + "\n";
  out += "STYLE " + std::string(DialogStyle(dialog.id)) + "\n";
  out += "CAPTION " + Quoted(dialog.title) + "\n";
  out += "FONT " + std::to_string(dialog.fontPointSize) + ", " + Quoted(dialog.fontFamily) + "\n";
  out += "BEGIN\n";
  bool iconNoted = false;
  for (const res::DialogControl& control : dialog.controls) {
    // The flag starts afresh for each dialog, so the note stands once above its first icon, and a
    // dialog without icons has none.
    if (control.kind == res::ControlKind::kIcon && !iconNoted) {
      out += "    // CONTROL rather than ICON: windres drops the size of an ICON statement.\n";
      iconNoted = true;
    }
    out += Control(control);
  }
  return out + "END\n";
}

}  // namespace

std::string ResourceScript() {
  std::string out =
      "// Resources of the Windows program, by numeric id: the strings, icons, menu and "
      "accelerators\n"
      "// of the main window and the About (103) and Help (129) boxes. Ids and texts must stay "
      "as\n"
      "// they are: the program and its users name them. This script is what the resource "
      "tables\n"
      "// (shell/resources) make: qub_resource_script prints it, and qub_resource_script_tests "
      "fails\n"
      "// while the two differ.\n"
      "#include <windows.h>\n"
      "\n"
      "#ifndef IDC_STATIC\n"
      "#define IDC_STATIC (-1)\n"
      "#endif\n"
      "\n";
  out += "STRINGTABLE\nBEGIN\n";
  out += "    " + std::to_string(res::kTitleString) + " " + Quoted(res::kTitle) + "\n";
  out += "    " + std::to_string(res::kClassNameString) + " " + Quoted(res::kClassName) + "\n";
  out += "END\n\n";

  for (const IconFile& icon : kIconFiles) {
    out += std::to_string(icon.id) + " ICON " + Quoted(icon.path) + std::string(icon.note) + "\n";
  }
  out += "\n";

  out += std::to_string(res::kMainMenu) + " MENU\nBEGIN\n";
  for (const res::MenuPopup& popup : res::kMainMenuItems) {
    out += "    POPUP " + Quoted(popup.label) + "\n    BEGIN\n";
    for (const res::MenuItem& item : popup.items) {
      // A plain menu has no radio items: the program gives them their bullet once the menu
      // is up, and the script marks the one that starts checked as a check.
      out += "        MENUITEM " + Quoted(item.label) + ", " + std::to_string(item.commandId) +
             (item.checked ? ", CHECKED" : "") + "\n";
    }
    out += "    END\n";
  }
  out += "END\n\n";

  out += std::to_string(res::kAccelerators) + " ACCELERATORS\nBEGIN\n";
  for (const res::Accelerator& accelerator : res::kAcceleratorTable) {
    // The address is that of a lone char with no terminator after it, so the view is given its
    // length of 1.
    out += "    " + Quoted(std::string_view(&accelerator.character, 1)) + ", " +
           std::to_string(accelerator.commandId) + ", ASCII, ALT\n";
  }
  out += "END\n";

  // The blank line goes before each dialog, not after it, so the whole text finishes with the last
  // END and one newline.
  for (const res::DialogTemplate* dialog : res::kDialogTemplates) out += "\n" + Dialog(*dialog);
  return out;
}
