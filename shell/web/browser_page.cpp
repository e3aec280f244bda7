/*
 * Carries the program's window over to a web page: the JavaScript bridges at the top pass plain
 * numbers and text pointers to the page's objects, and the BrowserPage methods turn C++ values
 * into such calls. The constructor hands over ids, keys, menus and caption before it has the
 * storage loaded. After that control flows two ways: WaitForEvents brings the page's events in as
 * messages, while the other methods push state out or ask for sizes, fonts and an opened file. The
 * back buffer has two halves, surface_ here and a surface on the page, which are resized together.
 */
#include "shell/web/browser_page.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <string>

#include "save/quick_save.h"
#include "shell/board_name.h"
#include "shell/resources/menu_table.h"
#include "shell/resources/resource_ids.h"
#include "shell/resources/touch_keys.h"
#include "shell/web/document_title.h"
#include "shell/web/fit_dialog.h"
#include "shell/web/page_ids.h"
#include "shell/web/web_storage.h"
#include "shell/windows_behaviour/box_keys.h"

namespace {

// One wait takes at most 64 events of 3 words each, a buffer of 192 words. The script in
// qub_wait_events writes the same 3 words per event as a literal, so the two must change together.
constexpr int kEventsPerWait = 64;
constexpr int kWordsPerEvent = 3;

}  // namespace

// Without a length UTF8ToString reads up to the terminating null, so callers of such parameters
// must pass terminated strings.
EM_JS(void, qub_define, (const char* table, const char* name, int value),
      { qubDefineId(UTF8ToString(table), UTF8ToString(name), value); });
// Face and label come with byte lengths because they are string views, which need no terminator.
// The name has no length and must be terminated.
EM_JS(void, qub_touch_key,
      (const char* name, const char* face, int faceLength, const char* label, int labelLength,
       int keyCode),
      {
        Module.qubPage.addTouchKey(UTF8ToString(name), UTF8ToString(face, faceLength),
                                   UTF8ToString(label, labelLength), keyCode);
      });
EM_JS(void, qub_message_box_end_key, (int keyCode),
      { Module.qubPage.boxes.messageEndKeys.add(keyCode); });
EM_JS(void, qub_dialog_key, (int keyCode, int commandId),
      { Module.qubPage.boxes.dialogKeys.set(keyCode, commandId); });
// The window fills the browser's view: its size is the page's, not the desktop's first size.
EM_JS(void, qub_page_create, (const char* storage, const char* fileName),
      { Module.qubPage.create(UTF8ToString(storage), UTF8ToString(fileName)); });
// The opened file's length, its bytes copied to buffer when they fit in capacity; -1 when
// there is none. The page lets go of it.
EM_JS(int, qub_take_opened_file, (std::uint8_t * buffer, int capacity), {
  const bytes = Module.qubPage.storage.takeOpened();
  if (!bytes) return -1;
  if (bytes.length <= capacity) HEAPU8.set(bytes, buffer);
  return bytes.length;
});
EM_JS(void, qub_menu_popup, (const char* label, int length),
      { Module.qubPage.menu.addPopup(UTF8ToString(label, length)); });
EM_JS(void, qub_menu_item, (const char* label, int length, int commandId, int kind, int checked),
      { Module.qubPage.menu.addItem(UTF8ToString(label, length), commandId, kind, checked != 0); });
EM_JS(void, qub_storage_load, (), { Module.qubPage.storage.load(); });
// Suspends the C++ caller until the page's promise resolves, so the browser can go on working
// meanwhile. The buffer behind words must stay alive across that wait.
EM_ASYNC_JS(int, qub_wait_events, (std::uint32_t * words, int capacity), {
  const events = await Module.qubPage.events.take(capacity);
  for (let i = 0; i < events.length; i++) {
    // HEAPU32 is indexed in words and the pointer is in bytes, hence the shift by two. Word 1 of
    // event 2 lands at offset 3 * 2 + 1 = 7 of the buffer.
    for (let w = 0; w < 3; w++) HEAPU32[(words >> 2) + 3 * i + w] = events[i][w];
  }
  return events.length;
});
EM_JS(void, qub_set_caption,
      (const char* text, int length, const char* board, int boardLength, const char* tab,
       int tabLength),
      {
        Module.qubPage.setCaption(UTF8ToString(text, length), UTF8ToString(board, boardLength),
                                  UTF8ToString(tab, tabLength));
      });
EM_JS(void, qub_set_item_enabled, (int commandId, int enabled),
      { Module.qubPage.menu.setEnabled(commandId, enabled != 0); });
EM_JS(void, qub_set_item_checked, (int commandId, int checked),
      { Module.qubPage.menu.setChecked(commandId, checked != 0); });
EM_JS(void, qub_show_menu_bar, (int title, int open, int item),
      { Module.qubPage.menu.show(title, open != 0, item); });
EM_JS(void, qub_start_timer, (int id, int intervalMs),
      { Module.qubPage.events.startTimer(id, intervalMs); });
EM_JS(void, qub_stop_timer, (int id), { Module.qubPage.events.stopTimer(id); });
EM_JS(void, qub_destroy_window, (), { Module.qubPage.destroyWindow(); });
EM_JS(void, qub_message_box, (const char* caption, const char* text, int length),
      { Module.qubPage.boxes.openMessage(UTF8ToString(caption), UTF8ToString(text, length)); });
EM_JS(int, qub_font_available, (const char* family, int length),
      { return QubBoxes.fontAvailable(UTF8ToString(family, length)) ? 1 : 0; });
EM_JS(void, qub_dialog_begin,
      (int id, const char* title, int titleLength, const char* font, int fontLength, int pointSize),
      {
        Module.qubPage.boxes.beginDialog(id, UTF8ToString(title, titleLength),
                                         UTF8ToString(font, fontLength), pointSize);
      });
EM_JS(void, qub_dialog_control, (int kind, int id, const char* text, int length, int iconId),
      { Module.qubPage.boxes.addControl(kind, id, UTF8ToString(text, length), iconId); });
// Writes three ints through out, so the caller must provide room for three.
EM_JS(void, qub_dialog_font_metrics, (int* out), {
  const metrics = Module.qubPage.boxes.fontMetrics();
  for (let i = 0; i < 3; i++) HEAP32[(out >> 2) + i] = metrics[i];
});
EM_JS(void, qub_dialog_place, (int index, int x, int y, int width, int height),
      { Module.qubPage.boxes.place(index, x, y, width, height); });
EM_JS(int, qub_dialog_texts_whole, (int tabStop),
      { return Module.qubPage.boxes.textsWhole(tabStop) ? 1 : 0; });
EM_JS(void, qub_dialog_show, (int widened), { Module.qubPage.boxes.showDialog(widened); });

EM_JS(void, qub_dialog_close, (), { Module.qubPage.boxes.closeDialog(); });
EM_JS(void, qub_pad_begin, (const char* status, int length, int clientWidth, int clientHeight),
      { Module.qubPage.pad.begin(UTF8ToString(status, length), clientWidth, clientHeight); });
// x and y count only when marked is set. Otherwise the page gets null, which keeps the zeros
// passed for a missing point from being taken for a point at (0, 0).
EM_JS(void, qub_pad_cell,
      (int index, int pole, const char* name, const char* text, const char* balls, int marked,
       int x, int y),
      {
        Module.qubPage.pad.cell(index, pole, UTF8ToString(name), UTF8ToString(text),
                                UTF8ToString(balls), marked ? [ x, y ] : null);
      });
EM_JS(void, qub_pad_end, (), { Module.qubPage.pad.end(); });
EM_JS(void, qub_announce, (const char* line, int length),
      { Module.qubPage.announce(UTF8ToString(line, length)); });
EM_JS(int, qub_client_width, (), { return Module.qubPage.clientWidth(); });
EM_JS(int, qub_client_height, (), { return Module.qubPage.clientHeight(); });
EM_JS(void, qub_back_buffer_create, (int width, int height),
      { Module.qubPage.surface.create(width, height); });
EM_JS(void, qub_back_buffer_copy, (int width, int height),
      { Module.qubPage.surface.copyToWindow(width, height); });
EM_JS(void, qub_back_buffer_release, (), { Module.qubPage.surface.release(); });

namespace {

// The page builds its events and dialogs from the program's own ids, and its touch keys and
// box keys from the program's tables.
void DefinePageIds() {
  for (const PageIdTable& table : PageIdTables()) {
    const std::string tableName(table.name);
    for (const PageId& id : table.ids) {
      // The names are copied into std::string for their terminating null. The temporary lives
      // until the call returns, which is enough, as the script makes its own string of it.
      qub_define(tableName.c_str(), std::string(id.name).c_str(), id.value);
    }
  }
}

void DefineKeys() {
  // The key codes sent here are the ones the keyboard sends, so a touched key needs no handling of
  // its own in the program.
  for (const res::TouchKey& key : res::kTouchKeys) {
    qub_touch_key(std::string(key.name).c_str(), key.face.data(), static_cast<int>(key.face.size()),
                  key.label.data(), static_cast<int>(key.label.size()),
                  static_cast<int>(key.keyCode));
  }
  for (const std::uint32_t key : kMessageBoxEndKeys) {
    qub_message_box_end_key(static_cast<int>(key));
  }
  for (const DialogKey& key : kDialogKeys) {
    qub_dialog_key(static_cast<int>(key.key), key.commandId);
  }
}

}  // namespace

// The ids go first because the page builds its events and dialogs from them. Menu items carry no
// popup id and so must directly follow the popup they belong to.
BrowserPage::BrowserPage() {
  DefinePageIds();
  DefineKeys();
  qub_page_create(web::kStorageFolder, QuickSaveFileName);
  for (const res::MenuPopup& popup : res::kMainMenuItems) {
    qub_menu_popup(popup.label.data(), static_cast<int>(popup.label.size()));
    for (const res::MenuItem& item : popup.items) {
      qub_menu_item(item.label.data(), static_cast<int>(item.label.size()), item.commandId,
                    static_cast<int>(item.kind), item.checked ? 1 : 0);
    }
  }
  SetCaption(res::kTitle);
  qub_storage_load();
}

// Adds to events without clearing it, so whatever the caller left in there stays in front.
void BrowserPage::WaitForEvents(std::vector<Message>& events) {
  std::array<std::uint32_t, kEventsPerWait * kWordsPerEvent> words{};
  const int count = qub_wait_events(words.data(), kEventsPerWait);
  for (int i = 0; i < count; ++i) {
    const std::uint32_t* event = &words[static_cast<std::size_t>(i * kWordsPerEvent)];
    // The third word arrives unsigned; where intptr_t has 32 bits, as on wasm32, 0xFFFFFFFF
    // becomes -1.
    events.push_back({event[0], event[1], static_cast<std::intptr_t>(event[2])});
  }
}

// One text yields three: the caption itself, the board's accessible name and the browser tab's
// title. Deriving them together keeps them in step whenever the caption changes.
void BrowserPage::SetCaption(std::string_view text) {
  const std::string board = BoardAccessibleName(text);
  const std::string tab = DocumentTitle(text);
  qub_set_caption(text.data(), static_cast<int>(text.size()), board.data(),
                  static_cast<int>(board.size()), tab.data(), static_cast<int>(tab.size()));
}

void BrowserPage::SetMenuItemEnabled(int commandId, bool enabled) {
  qub_set_item_enabled(commandId, enabled ? 1 : 0);
}

void BrowserPage::SetMenuItemChecked(int commandId, bool checked) {
  qub_set_item_checked(commandId, checked ? 1 : 0);
}

void BrowserPage::ShowMenuBar(const MenuKeyboard::State& state) {
  qub_show_menu_bar(state.title, state.open ? 1 : 0, state.item);
}

void BrowserPage::StartTimer(int id, int intervalMs) {
  qub_start_timer(id, intervalMs);
}

void BrowserPage::StopTimer(int id) {
  qub_stop_timer(id);
}

void BrowserPage::DestroyWindow() {
  qub_destroy_window();
}

// Returns once the page has been told to open the box; nothing here waits for it to be closed.
void BrowserPage::OpenMessageBox(std::string_view text) {
  qub_message_box(res::kTitle, text.data(), static_cast<int>(text.size()));
}

// The page measures and draws; the layout is the one every window makes of the template.
void BrowserPage::OpenDialog(const res::DialogTemplate& dialog) {
  const bool own =
      qub_font_available(dialog.fontFamily.data(), static_cast<int>(dialog.fontFamily.size())) != 0;
  const DialogFont font = DialogFontFor(dialog, own);
  qub_dialog_begin(dialog.id, dialog.title.data(), static_cast<int>(dialog.title.size()),
                   font.family.data(), static_cast<int>(font.family.size()), font.pointSize);
  // Sent in the template's order, because the placing below refers to each control by its index
  // alone.
  for (const res::DialogControl& control : dialog.controls) {
    qub_dialog_control(static_cast<int>(control.kind), control.id, control.text.data(),
                       static_cast<int>(control.text.size()), control.iconId);
  }
  std::array<int, 3> metrics{};  // the alphabet's width, the height, the average character
  // Asked only after qub_dialog_begin has given the page the font, since these metrics decide the
  // size of a dialog unit.
  qub_dialog_font_metrics(metrics.data());
  const int tabStop = TabStopDistance(metrics[2]);
  // FitDialog judges a layout through this callback, which places it on the page and reports
  // whether the texts show whole there. The fit thus rests on the browser's own text measurement.
  const FittedDialog fitted =
      FitDialog(dialog, BaseUnitsFor(metrics[0], metrics[1]), [&](const DialogLayout& layout) {
        // Index -1 stands for the dialog itself. Only the frame's size is passed on; the
        // template's position is not used.
        qub_dialog_place(-1, 0, 0, layout.frame.width, layout.frame.height);
        for (std::size_t i = 0; i < layout.controls.size(); ++i) {
          const PixelRect& r = layout.controls[i];
          qub_dialog_place(static_cast<int>(i), r.x, r.y, r.width, r.height);
        }
        return qub_dialog_texts_whole(tabStop) != 0;
      });
  qub_dialog_show(fitted.widened);
}

void BrowserPage::CloseDialog() {
  qub_dialog_close();
}

void BrowserPage::ShowPolePad(const std::array<PadPole, kPoleCount>& poles,
                              WindowCanvas::Size client, std::string_view status) {
  // Builds a key of what the pad shows, to skip the update when nothing has changed. Status "Red",
  // a 400 x 300 client and a first pole "empty" at 10,20 start it as "Red;400,300;empty@10,20".
  // Names and balls are not in the key, so they reach the page only along with a change of status,
  // size, text or point.
  std::string shown = std::string(status) + ';' + std::to_string(client.width) + ',' +
                      std::to_string(client.height);
  for (const PadPole& pole : poles) {
    shown += ';' + pole.text;
    if (pole.point)
      shown += '@' + std::to_string(pole.point->x) + ',' + std::to_string(pole.point->y);
  }
  // The key holds at least its separators and so is never empty; an empty shownPad_ cannot match
  // it.
  if (shown == shownPad_) return;
  shownPad_ = std::move(shown);
  qub_pad_begin(status.data(), static_cast<int>(status.size()), client.width, client.height);
  for (std::size_t i = 0; i < poles.size(); ++i) {
    const PadPole& pole = poles[i];
    std::string balls;
    // One digit for each ball, so players 1, 2, 1 give "121". This needs player numbers from 0 to
    // 9.
    for (int player : pole.balls) balls += static_cast<char>('0' + player);
    // The pole number is x + 4 y, as the thinker counts: x 3, y 2 is pole 11. It is passed beside
    // the index because the array's order need not be that of the numbers.
    qub_pad_cell(static_cast<int>(i), pole.x + 4 * pole.y, pole.name.c_str(), pole.text.c_str(),
                 balls.c_str(), pole.point ? 1 : 0, pole.point ? pole.point->x : 0,
                 pole.point ? pole.point->y : 0);
  }
  qub_pad_end();
}

void BrowserPage::Announce(std::string_view line) {
  qub_announce(line.data(), static_cast<int>(line.size()));
}

// Gives nullopt both for no file and for one above maxBytes. With a limit of 100, a file of 150
// bytes returns length 150 with nothing copied, and is turned down. The page has let go of it by
// then, so a second call does not find it again. An empty file is a valid result, an empty vector.
std::optional<std::vector<std::uint8_t>> BrowserPage::OpenedFile(std::size_t maxBytes) {
  std::vector<std::uint8_t> bytes(maxBytes);
  const int length = qub_take_opened_file(bytes.data(), static_cast<int>(maxBytes));
  if (length < 0 || static_cast<std::size_t>(length) > maxBytes) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(length));
  return bytes;
}

WindowCanvas::Size BrowserPage::ClientSize() {
  return {qub_client_width(), qub_client_height()};
}

// The reference is to a member, so it still refers to the same surface after a later
// ResizeBackBuffer.
DrawingSurface& BrowserPage::CreateBackBuffer(int width, int height) {
  ResizeBackBuffer(width, height);
  return surface_;
}

// Both halves must have the same size, so neither may be resized alone.
void BrowserPage::ResizeBackBuffer(int width, int height) {
  surface_.Resize(width, height);
  qub_back_buffer_create(width, height);
}

void BrowserPage::CopyBackBufferToWindow(int width, int height) {
  qub_back_buffer_copy(width, height);
}

// Frees the page's half only; surface_ keeps its size and contents.
void BrowserPage::ReleaseBackBuffer() {
  qub_back_buffer_release();
}
