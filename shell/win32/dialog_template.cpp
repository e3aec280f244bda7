#include "shell/win32/dialog_template.h"

#include <string>
#include <string_view>

#include "shell/resources/dialog_templates.h"

namespace {

constexpr WORD kDialogResourceType = 5;  // RT_DIALOG

int CALLBACK NoteFamily(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool SystemHasFont(const char* family) {
  LOGFONTA wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(wanted.lfFaceName, family, LF_FACESIZE);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExA(screen, &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

// A classic DLGTEMPLATE: DWORD style, DWORD extended style, WORD item count, four WORDs of
// position and size, then the menu, the class and the title, each a UTF-16 string or 0xFFFF
// and an ordinal; with DS_SETFONT, a WORD point size and the face name. The items follow,
// each aligned to a DWORD.
class TemplateBytes {
 public:
  TemplateBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint16_t Word(std::size_t at) const {
    return static_cast<std::uint16_t>(data_[at] | data_[at + 1] << 8);
  }
  // The offset after the string or ordinal at this offset.
  std::size_t SkipText(std::size_t at) const {
    if (Word(at) == 0xFFFF) return at + 4;
    while (at + 1 < size_ && Word(at) != 0) at += 2;
    return at + 2;
  }
  bool HasFont() const { return size_ >= 18 && (data_[0] & DS_SETFONT) != 0; }
  // The offset of the point size, followed by the face name.
  std::size_t FontOffset() const {
    std::size_t at = 18;  // past the header's fixed fields
    for (int text = 0; text < 3; ++text) at = SkipText(at);
    return at;
  }
  std::string FaceName() const {
    std::string face;
    for (std::size_t at = FontOffset() + 2; at + 1 < size_ && Word(at) != 0; at += 2) {
      face += static_cast<char>(Word(at));
    }
    return face;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

void AppendWord(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::vector<std::uint8_t> WithFont(const std::uint8_t* data, std::size_t size,
                                   std::string_view family, int pointSize) {
  const TemplateBytes bytes(data, size);
  const std::size_t font = bytes.FontOffset();
  std::size_t items = bytes.SkipText(font + 2);
  items = (items + 3) & ~std::size_t{3};

  std::vector<std::uint8_t> out(data, data + font);
  AppendWord(out, static_cast<std::uint16_t>(pointSize));
  for (char c : family) AppendWord(out, static_cast<unsigned char>(c));
  AppendWord(out, 0);
  while (out.size() % 4 != 0) out.push_back(0);
  if (items < size) out.insert(out.end(), data + items, data + size);
  return out;
}

}  // namespace

std::vector<std::uint8_t> ShownDialogTemplate(HINSTANCE instance, int templateId) {
  HRSRC found =
      FindResourceA(instance, MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(kDialogResourceType));
  if (!found) return {};
  const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(instance, found)));
  const std::size_t size = SizeofResource(instance, found);
  if (!data) return {};
  const TemplateBytes bytes(data, size);
  if (!bytes.HasFont() || SystemHasFont(bytes.FaceName().c_str())) return {data, data + size};
  return WithFont(data, size, res::kSubstituteFontFamily, res::kSubstituteFontPointSize);
}
