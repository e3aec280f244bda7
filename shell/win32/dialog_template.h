#pragma once

#include <cstdint>
#include <vector>

#include "shell/win32/windows_api.h"

// Dialog template templateId of the program's resources as the boxes are shown: as it stands
// when the system has its font, else a copy naming the resource table's substitute font, so
// that the dialog units follow the font the texts are drawn in. Empty if there is no such
// template.
std::vector<std::uint8_t> ShownDialogTemplate(HINSTANCE instance, int templateId);
