/*
 * Presents the board to assistive technology through Qt's accessibility interfaces: the widget is
 * the parent, with a child for each pole and one for the last announcement. AccessibleBoard::child
 * makes a child when it is first asked for, registers it with Qt and keeps it in children_ until
 * the destructor removes it. The children hold no copy of the board; they work out names, places
 * and states from the widget on each call. PolesChanged and Announced tell listeners what is new,
 * and the text methods offer the whole board as read-only lines.
 */
#include "shell/qt/accessible_board.h"

#include <QWidget>

#include "shell/qt/accessible_leaf.h"
#include "shell/qt/board_widget.h"

namespace {

constexpr int kPoleSide = 16;  // the square a pole shows as, in pixels

// A child of the board's accessible object, with no widget of its own.
class BoardPart : public AccessibleLeaf {
 public:
  explicit BoardPart(BoardWidget* board) : board_(board) {}

  // No object of its own: the cache knows an object by one interface only.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    QAccessibleInterface* board = parent();
    return board ? board->window() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return board_ ? QAccessible::queryAccessibleInterface(board_.data()) : nullptr;
  }

 protected:
  // Turns null when the widget is destroyed, so a child that outlives it can still answer; hence
  // the null tests in the methods.
  QPointer<BoardWidget> board_;
};

// One pole: a button named after the pole and its balls; pressing it clicks its point.
class AccessiblePole : public BoardPart, public QAccessibleActionInterface {
 public:
  AccessiblePole(BoardWidget* board, int pole) : BoardPart(board), pole_(pole) {}

  // The widget may exist without a reading, so both are tested before a method uses the reading.
  bool isValid() const override { return board_ && board_->reading(); }

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return {};
    return board_->reading()->PoleText(pole_);
  }
  QRect rect() const override {
    const std::optional<QPoint> point = Point();
    if (!point) return {};
    // The point goes from the board's coordinates to the widget's and then to the screen's, which
    // accessible rectangles use.
    const QPoint centre = board_->mapToGlobal(board_->WidgetPoint(*point));
    // A centre at (100, 50) gives a 16 pixel square whose top left corner is (92, 42).
    return {centre - QPoint(kPoleSide / 2, kPoleSide / 2), QSize(kPoleSide, kPoleSide)};
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid() || !board_->isVisible()) {
      state.invisible = true;
      return state;
    }
    // A pole no pixel picks in this view (another pole's point covers it) cannot be pressed.
    if (!Point()) state.disabled = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast matters: with two base classes, the action interface lies at another address than
    // the object's start, and the caller gets only a void pointer.
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                             : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    // Validity is tested again here, because the request may arrive after the reading has gone.
    if (name == pressAction() && isValid()) board_->PressPole(pole_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  std::optional<QPoint> Point() const {
    if (!isValid()) return std::nullopt;
    return board_->reading()->PolePoint(pole_);
  }

  int pole_;
};

// The board's last announcement, as a notification that shows each time it is new.
class AccessibleAnnouncement : public BoardPart {
 public:
  explicit AccessibleAnnouncement(BoardWidget* board) : BoardPart(board) {}

  bool isValid() const override { return board_; }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !board_) return {};
    return board_->announcement();
  }
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !board_ || !board_->isVisible();
    state.readOnly = true;
    return state;
  }
};

QAccessibleInterface* BoardFactory(const QString&, QObject* object) {
  // BoardWidget has no meta-object of its own: Qt asks by its base class's name.
  if (auto* board = dynamic_cast<BoardWidget*>(object)) return new AccessibleBoard(board);
  // Null tells Qt that this factory does not serve the object, so it can ask others.
  return nullptr;
}

}  // namespace

AccessibleBoard::AccessibleBoard(BoardWidget* board) : QAccessibleWidget(board) {}

AccessibleBoard::~AccessibleBoard() {
  for (QAccessibleInterface* child : children_) {
    // Deleting through Qt also drops the entry in its cache; a plain delete would leave an id
    // there leading to a dead object.
    if (child) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(child));
  }
}

const BoardReading* AccessibleBoard::Reading() const {
  return static_cast<const BoardWidget*>(widget())->reading();
}

QAccessibleInterface* AccessibleBoard::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  // A reference to the slot, so that the assignments below fill the cache and later calls return
  // the same object.
  QAccessibleInterface*& made = children_[static_cast<std::size_t>(index)];
  if (!made) {
    auto* board = static_cast<BoardWidget*>(widget());
    if (index == kAnnouncementChild) {
      made = new AccessibleAnnouncement(board);
    } else {
      made = new AccessiblePole(board, index);
      // The starting point for PolesChanged, which reports a pole only when its name differs from
      // the one kept here.
      namesTold_[static_cast<std::size_t>(index)] = made->text(QAccessible::Name);
    }
    QAccessible::registerAccessibleInterface(made);
  }
  return made;
}

// Compares with the children made so far and creates none; null or an unknown child gives -1.
int AccessibleBoard::indexOfChild(const QAccessibleInterface* child) const {
  for (int i = 0; i < childCount(); ++i) {
    if (child && children_[static_cast<std::size_t>(i)] == child) return i;
  }
  return -1;
}

QAccessibleInterface* AccessibleBoard::childAt(int x, int y) const {
  for (int i = 0; i < BoardReading::kPoles; ++i) {
    QAccessibleInterface* pole = child(i);
    // A pole without a point has an empty rectangle and is never hit. Where two squares overlap,
    // the lower index wins.
    if (pole->rect().contains(x, y)) return pole;
  }
  return nullptr;
}

QString AccessibleBoard::text(QAccessible::Text t) const {
  if (t == QAccessible::Description) {
    return static_cast<const BoardWidget*>(widget())->announcement();
  }
  return QAccessibleWidget::text(t);
}

void* AccessibleBoard::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

void AccessibleBoard::PolesChanged() {
  for (int i = 0; i < BoardReading::kPoles; ++i) {
    QAccessibleInterface* pole = children_[static_cast<std::size_t>(i)];
    if (!pole) continue;  // nobody has asked for it yet
    const QString name = pole->text(QAccessible::Name);
    QString& told = namesTold_[static_cast<std::size_t>(i)];
    if (name == told) continue;
    // Kept before the event goes out, so that a listener leading back here does not set off the
    // same report again.
    told = name;
    QAccessibleEvent renamed(pole, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
  }
}

void AccessibleBoard::Announced() {
  // Going through child() makes the announcement's object if nobody has asked for it yet, so the
  // event has something to refer to.
  QAccessibleEvent shown(child(kAnnouncementChild), QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

QString AccessibleBoard::BoardText() const {
  const BoardReading* reading = Reading();
  return reading ? reading->BoardLines().join(QLatin1Char('\n')) : QString();
}

// Nothing can be selected, so the range is empty.
void AccessibleBoard::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
}

QString AccessibleBoard::text(int startOffset, int endOffset) const {
  const QString all = BoardText();
  if (startOffset < 0) startOffset = 0;
  // A negative end means the end of the text. With 10 characters, (-1, -1) gives all of them, (4,
  // 99) gives those from 4 to 9, and (7, 3) gives nothing.
  if (endOffset < 0 || endOffset > all.size()) endOffset = static_cast<int>(all.size());
  if (startOffset >= endOffset) return {};
  return all.mid(startOffset, endOffset - startOffset);
}

// The text has no formatting, so a single run without attributes covers all of it.
QString AccessibleBoard::attributes(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

void InstallAccessibleBoard() {
  static bool installed = false;
  // Later calls do nothing, so the factory is not added twice.
  if (installed) return;
  installed = true;
  QAccessible::installFactory(BoardFactory);
}
