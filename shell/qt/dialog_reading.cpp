/*
 * Gathers pointers to the template's static texts, sorts them by place and joins them in one pass,
 * each text compared with the one before to choose the separator.
 */
#include "shell/qt/dialog_reading.h"

#include <algorithm>
#include <vector>

std::string DialogReadingText(const res::DialogTemplate& dialogTemplate) {
  std::vector<const res::DialogControl*> texts;
  for (const res::DialogControl& control : dialogTemplate.controls) {
    if (control.kind == res::ControlKind::kStaticText) texts.push_back(&control);
  }
  std::stable_sort(texts.begin(), texts.end(), [](const auto* a, const auto* b) {
    return a->y != b->y ? a->y < b->y : a->x < b->x;
  });
  std::string reading;
  const res::DialogControl* above = nullptr;
  for (const res::DialogControl* text : texts) {
    if (above) {
      // After a text at y 10 with height 8, one at y 18 goes on.
      const bool goesOn = text->x == above->x && text->y == above->y + above->height;
      reading += goesOn ? ' ' : '\n';
    }
    reading += text->text;
    above = text;
  }
  return reading;
}
