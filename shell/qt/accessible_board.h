#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <array>

#include "shell/qt/board_reading.h"

class BoardWidget;

// The board as a screen reader finds it: named after the game, its description the last
// announcement, its text the whole board line by line, and the sixteen poles as its children
// in the pole pad's order, each a button whose press plays it. After the poles comes the
// announcement itself as a notification: a new description reaches a screen reader with the
// object, not the words, from Qt 6.4's AT-SPI bridge (Orca cannot speak it), while a
// notification that shows is spoken from its name.
class AccessibleBoard : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleBoard(BoardWidget* board);
  ~AccessibleBoard() override;

  static constexpr int kAnnouncementChild = BoardReading::kPoles;

  int childCount() const override { return BoardReading::kPoles + 1; }
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QString text(QAccessible::Text t) const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // The board changed: each pole whose name is new says so.
  void PolesChanged();
  // The board's announcement is new: its notification shows again.
  void Announced();

  // The board's text: read only, no caret, no selection.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override { return static_cast<int>(BoardText().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  QString BoardText() const;
  const BoardReading* Reading() const;

  // Made when first asked for, and owned here: registered with Qt's cache for their ids.
  mutable std::array<QAccessibleInterface*, BoardReading::kPoles + 1> children_{};
  mutable std::array<QString, BoardReading::kPoles> namesTold_;
};

// Makes Qt describe every BoardWidget with an AccessibleBoard; once per process is enough.
void InstallAccessibleBoard();
