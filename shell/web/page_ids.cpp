/*
 * Gathers the numbers the page's scripts share with the program into named tables, taking them
 * from the program's own constants so that a renumbering there needs no change here. The scripts
 * go by name, so the strings are the contract: renaming one here needs the same change in the
 * script. A PageId carries a single int, so the zoom factor travels in thousandths: a factor of
 * 1.25 would go out as 1250.
 */
#include "shell/web/page_ids.h"

#include <array>
#include <cmath>

#include "shell/messages.h"
#include "shell/resources/dialog_templates.h"
#include "shell/resources/menu_table.h"
#include "shell/resources/resource_ids.h"
#include "shell/web/web_events.h"
#include "view/view.h"

namespace {

// The ids are unsigned and PageId holds an int; the page's own events stay small, 0x8004 becoming
// 32772, so their values survive the cast.
constexpr int Id(std::uint32_t value) {
  return static_cast<int>(value);
}

// Message ids and mouse flags (shell/messages.h, shell/web/web_events.h).
constexpr std::array kMessages{
    PageId{"size", Id(msg::kSize)},
    PageId{"close", Id(msg::kClose)},
    PageId{"keyDown", Id(msg::kKeyDown)},
    PageId{"sysKeyDown", Id(msg::kSysKeyDown)},
    PageId{"sysKeyUp", Id(msg::kSysKeyUp)},
    PageId{"sysChar", Id(msg::kSysChar)},
    PageId{"menuPointer", Id(web::kMenuPointer)},
    PageId{"timer", Id(msg::kTimer)},
    PageId{"mouseMove", Id(msg::kMouseMove)},
    PageId{"leftButtonDown", Id(msg::kLButtonDown)},
    PageId{"leftButtonUp", Id(msg::kLButtonUp)},
    PageId{"rightButtonDown", Id(msg::kRButtonDown)},
    PageId{"rightButtonUp", Id(msg::kRButtonUp)},
    PageId{"boxClosed", Id(web::kBoxClosed)},
    PageId{"dialogCommand", Id(web::kDialogCommand)},
    PageId{"fileOpened", Id(web::kFileOpened)},
    PageId{"playPole", Id(web::kPlayPole)},
    PageId{"tellBoard", Id(web::kTellBoard)},
    PageId{"computerThought", Id(msg::kComputerThought)},
    PageId{"leftButtonFlag", Id(mk::kLeftButton)},
    PageId{"rightButtonFlag", Id(mk::kRightButton)},
};

// The menu items that show a mark (shell/resources/menu_table.h).
constexpr std::array kItemKinds{
    PageId{"check", static_cast<int>(res::ItemKind::kCheck)},
    PageId{"radio", static_cast<int>(res::ItemKind::kRadio)},
};

constexpr std::array kControlKinds{
    PageId{"icon", static_cast<int>(res::ControlKind::kIcon)},
    PageId{"staticText", static_cast<int>(res::ControlKind::kStaticText)},
    PageId{"defaultButton", static_cast<int>(res::ControlKind::kDefaultButton)},
};

// The close box's command; the keys' come with the keys (shell/windows_behaviour/box_keys.h).
constexpr std::array kDialogIds{
    PageId{"cancel", dlg::kCancel},
};

// A pinch zooms as the zoom keys do, one key for each step of the view's zoom factor.
const std::array kPinch{
    PageId{"zoomIn", Id(vk::kUp)},
    PageId{"zoomOut", Id(vk::kDown)},
    PageId{"stepPermille", static_cast<int>(std::lround(kZoomInFactor * 1000.0))},
};

// The enum gives no explicit values, so these run from 0 for pressTitle to 4 for pressElsewhere;
// an action inserted in the enum shifts the later ones, and the table follows by itself.
constexpr std::array kMenuPointer{
    PageId{"pressTitle", static_cast<int>(web::MenuPointer::kPressTitle)},
    PageId{"enterTitle", static_cast<int>(web::MenuPointer::kEnterTitle)},
    PageId{"enterItem", static_cast<int>(web::MenuPointer::kEnterItem)},
    PageId{"clickItem", static_cast<int>(web::MenuPointer::kClickItem)},
    PageId{"pressElsewhere", static_cast<int>(web::MenuPointer::kPressElsewhere)},
};

constexpr std::array kIcons{
    PageId{"app", res::kAppIcon},
};

}  // namespace

std::span<const PageIdTable> PageIdTables() {
  // Each entry holds a span onto an array above, not a copy; those arrays and this static one last
  // until the program ends, so the caller may keep the result.
  static const std::array tables{
      PageIdTable{"QubMessages", kMessages},       PageIdTable{"QubControlKinds", kControlKinds},
      PageIdTable{"QubDialogIds", kDialogIds},     PageIdTable{"QubPinch", kPinch},
      PageIdTable{"QubMenuPointer", kMenuPointer}, PageIdTable{"QubIcons", kIcons},
      PageIdTable{"QubItemKinds", kItemKinds},
  };
  return tables;
}
