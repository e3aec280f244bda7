#pragma once

#include <string>

// The Windows resource script, shell/win32/qub.rc, as the resource tables (shell/resources)
// make it: the strings, icons, menu, accelerators and dialog templates, in the notation
// windres reads. The script in the repository is this text; a test compares them.
std::string ResourceScript();
