// Checks that every static text of the About and Help boxes, as the program shows them, fits
// its control: each text laid out by DrawText with word breaks and expanded tabs in the font
// of its control must lie inside the control's rectangle. Run under Wine or on Windows; exit
// code 0 when every text fits. Prints the font that the boxes use.
#include <cstdio>
#include <string>
#include <vector>

#include "shell/resources/dialog_templates.h"
#include "shell/win32/dialog_proc.h"
#include "shell/win32/dialog_template.h"
#include "shell/win32/windows_api.h"

namespace {

int failures = 0;

bool IsStaticText(HWND control) {
  char windowClass[16] = {};
  GetClassNameA(control, windowClass, sizeof windowClass);
  return lstrcmpiA(windowClass, "Static") == 0 &&
         (GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK) == SS_LEFT;
}

void CheckDialog(const res::DialogTemplate& expected) {
  const std::vector<std::uint8_t> shown =
      ShownDialogTemplate(GetModuleHandleA(nullptr), expected.id);
  HWND dialog = shown.empty()
                    ? nullptr
                    : CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                                 reinterpret_cast<LPCDLGTEMPLATEA>(shown.data()),
                                                 nullptr, DialogProc, 0);
  if (!dialog) {
    std::printf("FAIL dialog %d: could not be created\n", expected.id);
    ++failures;
    return;
  }
  std::vector<std::string_view> texts;
  for (const res::DialogControl& control : expected.controls) {
    if (control.kind == res::ControlKind::kStaticText) texts.push_back(control.text);
  }
  std::size_t next = 0;
  for (HWND control = GetWindow(dialog, GW_CHILD); control;
       control = GetWindow(control, GW_HWNDNEXT)) {
    if (!IsStaticText(control)) continue;
    char text[1024] = {};
    GetWindowTextA(control, text, sizeof text);
    RECT box{};
    GetClientRect(control, &box);
    HDC dc = GetDC(control);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof face, face);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    RECT needed = box;
    DrawTextA(dc, text, -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);

    const bool known = next < texts.size() && texts[next] == text;
    const bool fits =
        needed.right - needed.left <= box.right && needed.bottom - needed.top <= box.bottom;
    std::printf("%s dialog %d text %zu in %s (height %ld): needs %ld x %ld of %ld x %ld\n",
                known && fits ? "ok  " : "FAIL", expected.id, next, face, metrics.tmHeight,
                needed.right - needed.left, needed.bottom - needed.top, box.right, box.bottom);
    if (!known || !fits) ++failures;
    ++next;
  }
  if (next != texts.size()) {
    std::printf("FAIL dialog %d: %zu static texts, expected %zu\n", expected.id, next,
                texts.size());
    ++failures;
  }
  DestroyWindow(dialog);
}

}  // namespace

int main() {
  for (const res::DialogTemplate* dialogTemplate : res::kDialogTemplates) {
    CheckDialog(*dialogTemplate);
  }
  std::printf("%d failure(s)\n", failures);
  return failures == 0 ? 0 : 1;
}
