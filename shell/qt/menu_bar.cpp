#include "shell/qt/menu_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>

namespace {

// Qt's own Alt navigation leaves the bar holding the keyboard with nothing highlighted; this
// bar does its own.
class NoAltNavigationStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_MenuBar_AltKeyNavigation) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

QStyle* MenuBarStyle() {
  // One for every bar, owned by the application, so that it outlives them all.
  static QPointer<QStyle> style;
  if (!style) {
    style = new NoAltNavigationStyle;
    style->setParent(qApp);
  }
  return style;
}

bool IsPlainKey(const QKeyEvent& key, int qtKey) {
  return key.key() == qtKey && !(key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                    Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

MenuBar::MenuBar(QWidget* client, QWidget* parent) : QMenuBar(parent), client_(client) {
  setStyle(MenuBarStyle());
  qApp->installEventFilter(this);
}

bool MenuBar::IsOurs(const QObject* object) const {
  const auto* widget = qobject_cast<const QWidget*>(object);
  return widget && (widget->window() == window() || TitleOfMenu(widget->window()) >= 0);
}

int MenuBar::TitleOfMenu(const QObject* object) const {
  const QList<QAction*> titles = actions();
  for (int i = 0; i < titles.size(); ++i) {
    if (titles[i]->menu() && titles[i]->menu() == object) return i;
  }
  return -1;
}

QMenu* MenuBar::OpenMenu() const {
  for (QAction* title : actions()) {
    if (title->menu() && title->menu()->isVisible()) return title->menu();
  }
  return nullptr;
}

int MenuBar::keyboardTitle() const {
  return keys_.state().open ? -1 : keys_.state().title;
}

void MenuBar::GiveKeysBack() {
  if (client_) client_->setFocus(Qt::MenuBarFocusReason);
}

void MenuBar::Steer(const std::function<void()>& input) {
  const MenuKeyboard::State before = keys_.state();
  input();
  const MenuKeyboard::State& now = keys_.state();
  const bool barHad = before.title >= 0 && !before.open;
  if (keyboardTitle() >= 0) {
    setFocus(Qt::MenuBarFocusReason);
  } else if (!now.open && (barHad || hasFocus())) {
    // A menu that opens takes the keys itself; the client area has them when it closes.
    GiveKeysBack();
  }
  if (!now.open) {
    if (QMenu* open = OpenMenu()) open->hide();
  } else if (!before.open || before.title != now.title) {
    OpenTitle(now.title);
  }
  const int beforeTitle = before.open ? -1 : before.title;
  if (keyboardTitle() >= 0 && keyboardTitle() != beforeTitle) AnnounceTitle(keyboardTitle());
  update();
}

void MenuBar::AnnounceTitle(int title) {
  // The highlighted title is the focus a screen reader follows, as with Qt's own menu bar;
  // the bar's accessible children are its titles, in order.
  QAccessibleEvent focus(this, QAccessible::Focus);
  focus.setChild(title);
  QAccessible::updateAccessibility(&focus);
}

void MenuBar::OpenTitle(int title) {
  QAction* action = actions().value(title);
  if (!action || !action->menu() || OpenMenu() == action->menu()) return;
  setActiveAction(action);
  // Opened from the keyboard: its first item is highlighted, as on Windows.
  const QList<QAction*> items = action->menu()->actions();
  if (!items.isEmpty()) action->menu()->setActiveAction(items.front());
}

bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // A key that makes a shortcut (Alt with an access letter) comes only as this.
      if (static_cast<const QKeyEvent&>(*event).key() != Qt::Key_Alt) keys_.OtherInput();
      break;
    case QEvent::KeyPress: {
      if (!IsOurs(watched)) break;
      const auto& key = static_cast<const QKeyEvent&>(*event);
      if (key.key() == Qt::Key_Alt) {
        keys_.AltDown(key.isAutoRepeat());
        break;
      }
      keys_.OtherInput();
      const int menuTitle = TitleOfMenu(qobject_cast<const QWidget*>(watched)->window());
      if (IsPlainKey(key, Qt::Key_F10)) {
        Steer([this] { keys_.KeyDown(MenuKeyboard::Key::kF10); });
        return true;
      }
      if (menuTitle >= 0 && (IsPlainKey(key, Qt::Key_Left) || IsPlainKey(key, Qt::Key_Right))) {
        // Qt's bar opens the next menu and then gives the focus back to the widget that had
        // it, which a screen reader hears as the client area taking it with a menu open. The
        // bar holds it meanwhile (a focus Qt does not announce for a bar), and the client area
        // gets it once the last menu has closed.
        if (window()->focusWidget() != this) setFocus(Qt::MenuBarFocusReason);
        break;
      }
      if (menuTitle >= 0 && IsPlainKey(key, Qt::Key_Escape)) {
        // Closes the menu; its title keeps the keyboard.
        Steer([this, menuTitle] {
          keys_.MenuShown(menuTitle);
          keys_.KeyDown(MenuKeyboard::Key::kEscape);
        });
        return true;
      }
      break;
    }
    case QEvent::KeyRelease: {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      if (!IsOurs(watched) || key.key() != Qt::Key_Alt || key.isAutoRepeat()) break;
      bool taken = false;
      Steer([this, &taken] { taken = keys_.AltUp().taken; });
      if (taken) return true;
      break;
    }
    case QEvent::WindowDeactivate:  // Alt+Tab, say: the release goes to another window
      keys_.OtherInput();
      break;
    case QEvent::MouseButtonPress:
      keys_.OtherInput();
      if (keyboardTitle() >= 0 && IsOurs(watched)) Steer([this] { keys_.PressElsewhere(); });
      break;
    case QEvent::Show:
      // Whatever opened a menu (a click, an access key, the keyboard mode), the bar lets go;
      // the open menu has the keys, and the client area gets them when it closes.
      if (const int title = TitleOfMenu(watched); title >= 0) {
        keys_.MenuShown(title);
        update();
      }
      break;
    case QEvent::Hide:
      if (const int title = TitleOfMenu(watched); title >= 0) {
        keys_.MenuHidden(title);
        update();
        // Once the events of the closing are over: Right and Left open the next menu just
        // after this one closes, and the focus must not pass through the client on the way.
        QTimer::singleShot(0, this, [this] {
          if (!OpenMenu() && keyboardTitle() < 0 && hasFocus()) GiveKeysBack();
        });
      }
      break;
    default:
      break;
  }
  return QMenuBar::eventFilter(watched, event);
}

void MenuBar::keyPressEvent(QKeyEvent* event) {
  if (keyboardTitle() < 0) {
    // An open menu passes Left and Right on to its bar.
    QMenuBar::keyPressEvent(event);
    return;
  }
  if (event->key() == Qt::Key_Alt) return;  // the event filter's, alone or not
  using Key = MenuKeyboard::Key;
  Key key = Key::kOther;
  switch (event->key()) {
    case Qt::Key_Left:
      key = Key::kLeft;
      break;
    case Qt::Key_Right:
      key = Key::kRight;
      break;
    case Qt::Key_Up:
      key = Key::kUp;
      break;
    case Qt::Key_Down:
      key = Key::kDown;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      key = Key::kEnter;
      break;
    case Qt::Key_Escape:
      key = Key::kEscape;
      break;
    default:
      break;
  }
  const QString text = event->text();
  const char character = text.size() == 1 ? text.at(0).toLatin1() : 0;
  // Whatever the key, the bar keeps it while it has the keyboard, as on Windows.
  Steer([this, key, character] { keys_.KeyDown(key, character); });
}

void MenuBar::paintEvent(QPaintEvent* event) {
  QMenuBar::paintEvent(event);
  QAction* title = actions().value(keyboardTitle());
  if (!title) return;
  QStyleOptionMenuItem option;
  initStyleOption(&option, title);
  option.rect = actionGeometry(title);
  // Selected and sunken: the styles draw a highlighted title only so.
  option.state |= QStyle::State_Selected | QStyle::State_Sunken;
  QPainter painter(this);
  style()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, this);
}

void MenuBar::focusOutEvent(QFocusEvent* event) {
  // Another window took the keyboard: the bar lets go, and the client area has the keys when
  // the window is active again. A menu of the bar opening takes it too, and says so itself.
  const bool menuOpening = event->reason() == Qt::PopupFocusReason && OpenMenu();
  if (keyboardTitle() >= 0 && !menuOpening) Steer([this] { keys_.Leave(); });
  QMenuBar::focusOutEvent(event);
}
