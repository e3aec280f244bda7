#include "shell/qt/menu_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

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

int MenuBar::TitleWithAccessKey(const QString& text) const {
  if (text.size() != 1) return -1;
  const QList<QAction*> titles = actions();
  for (int i = 0; i < titles.size(); ++i) {
    const QString label = titles[i]->text();
    const qsizetype amp = label.indexOf(QLatin1Char('&'));
    if (amp >= 0 && amp + 1 < label.size() && label.at(amp + 1).toLower() == text.at(0).toLower()) {
      return i;
    }
  }
  return -1;
}

void MenuBar::EnterKeyboardMode(int title) {
  if (title < 0 || title >= actions().size()) return;
  keyboardTitle_ = title;
  setFocus(Qt::MenuBarFocusReason);
  update();
}

void MenuBar::LeaveKeyboardMode() {
  const bool had = keyboardTitle_ >= 0;
  keyboardTitle_ = -1;  // first: giving the focus away comes back here as a focus-out
  if (client_ && (had || hasFocus())) client_->setFocus(Qt::MenuBarFocusReason);
  update();
}

void MenuBar::ToggleKeyboardMode() {
  if (QMenu* open = OpenMenu()) {
    open->hide();
    LeaveKeyboardMode();
  } else if (keyboardTitle_ >= 0) {
    LeaveKeyboardMode();
  } else {
    EnterKeyboardMode(0);
  }
}

void MenuBar::OpenTitle(int title) {
  QAction* action = actions().value(title);
  LeaveKeyboardMode();
  if (!action || !action->menu()) return;
  setActiveAction(action);
  // Opened from the keyboard: its first item is highlighted, as on Windows.
  const QList<QAction*> items = action->menu()->actions();
  if (!items.isEmpty()) action->menu()->setActiveAction(items.front());
}

bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // A key that makes a shortcut (Alt with an access letter) comes only as this.
      if (static_cast<const QKeyEvent&>(*event).key() != Qt::Key_Alt) altAlone_ = false;
      break;
    case QEvent::KeyPress: {
      if (!IsOurs(watched)) break;
      const auto& key = static_cast<const QKeyEvent&>(*event);
      if (key.key() == Qt::Key_Alt) {
        if (!key.isAutoRepeat()) altAlone_ = true;
        break;
      }
      altAlone_ = false;
      const int menuTitle = TitleOfMenu(qobject_cast<const QWidget*>(watched)->window());
      if (IsPlainKey(key, Qt::Key_F10)) {
        ToggleKeyboardMode();
        return true;
      }
      if (menuTitle >= 0 && IsPlainKey(key, Qt::Key_Escape)) {
        // Closes the menu; its title keeps the keyboard.
        if (QMenu* open = OpenMenu()) open->hide();
        EnterKeyboardMode(menuTitle);
        return true;
      }
      break;
    }
    case QEvent::KeyRelease: {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      if (!IsOurs(watched) || key.key() != Qt::Key_Alt || key.isAutoRepeat() || !altAlone_) break;
      altAlone_ = false;
      ToggleKeyboardMode();
      return true;
    }
    case QEvent::WindowDeactivate:  // Alt+Tab, say: the release goes to another window
      altAlone_ = false;
      break;
    case QEvent::MouseButtonPress:
      altAlone_ = false;
      if (keyboardTitle_ >= 0 && IsOurs(watched)) LeaveKeyboardMode();
      break;
    case QEvent::Show:
      // Whatever opened a menu (a click, an access key, the keyboard mode), the bar lets go.
      if (TitleOfMenu(watched) >= 0 && keyboardTitle_ >= 0) LeaveKeyboardMode();
      break;
    default:
      break;
  }
  return QMenuBar::eventFilter(watched, event);
}

void MenuBar::keyPressEvent(QKeyEvent* event) {
  if (keyboardTitle_ < 0) {
    // An open menu passes Left and Right on to its bar.
    QMenuBar::keyPressEvent(event);
    return;
  }
  const int count = static_cast<int>(actions().size());
  switch (event->key()) {
    case Qt::Key_Left:
      keyboardTitle_ = (keyboardTitle_ + count - 1) % count;
      update();
      return;
    case Qt::Key_Right:
      keyboardTitle_ = (keyboardTitle_ + 1) % count;
      update();
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      OpenTitle(keyboardTitle_);
      return;
    case Qt::Key_Escape:
      LeaveKeyboardMode();
      return;
    default:
      if (const int title = TitleWithAccessKey(event->text()); title >= 0) OpenTitle(title);
      // Any other key does nothing while the bar has the keyboard, as on Windows.
      return;
  }
}

void MenuBar::paintEvent(QPaintEvent* event) {
  QMenuBar::paintEvent(event);
  QAction* title = actions().value(keyboardTitle_);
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
  // the window is active again.
  if (keyboardTitle_ >= 0) LeaveKeyboardMode();
  QMenuBar::focusOutEvent(event);
}
