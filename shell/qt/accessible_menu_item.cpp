/*
 * Gives marked menu actions their own accessible object. DescribeAsMenuItem sets a property on the
 * action and, on its first call, registers a factory with Qt; when Qt asks the factory about an
 * object, a marked action whose parent is a menu gets an AccessibleMenuItem. That object copies
 * nothing: name, state, place and key bindings are read from the action and its menu at each
 * query, so a changed label or a greyed item shows at once.
 */
#include "shell/qt/accessible_menu_item.h"

#include <QAccessible>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QTimer>

#include "shell/qt/accessible_leaf.h"

namespace {

constexpr char kMarker[] = "qubMenuItem";

// The label without its ampersands ("&&" is a plain "&").
QString WithoutAmpersands(const QString& label) {
  QString text;
  for (qsizetype i = 0; i < label.size(); ++i) {
    if (label[i] == u'&') {
      // Steps over the ampersand, so the character after it is copied whatever it is: "Save &&
      // E&xit" becomes "Save & Exit". A lone ampersand at the end is dropped.
      if (++i == label.size()) break;
    }
    text += label[i];
  }
  return text;
}

QString AccessLetter(const QString& label) {
  for (qsizetype i = 0; i + 1 < label.size(); ++i) {
    if (label[i] != u'&') continue;
    if (label[i + 1] != u'&') return label[i + 1].toUpper();
    // Skips the second half of "&&", which would otherwise be taken for the start of an access
    // letter: "A && &b" gives "B".
    ++i;
  }
  return {};
}

class AccessibleMenuItem : public AccessibleLeaf, public QAccessibleActionInterface {
 public:
  AccessibleMenuItem(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

  bool isValid() const override { return menu_ && action_; }
  QObject* object() const override { return action_; }
  QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return menu_ ? QAccessible::queryAccessibleInterface(menu_.data()) : nullptr;
  }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    const QString label = action_->text();
    const qsizetype tab = label.indexOf(u'\t');
    // Without a tab the index is -1, and left(-1) returns the whole label.
    if (t == QAccessible::Name) return WithoutAmpersands(label.left(tab));
    if (t == QAccessible::Accelerator) return tab < 0 ? QString() : label.mid(tab + 1);
    return {};
  }

  QRect rect() const override {
    if (!isValid()) return {};
    // Relative to the menu, so the corner is mapped to the screen and the size is kept.
    const QRect place = menu_->actionGeometry(action_);
    return QRect(menu_->mapToGlobal(place.topLeft()), place.size());
  }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invisible = true;
      return state;
    }
    state.invisible = !action_->isVisible() || !menu_->isVisible();
    state.focused = menu_->activeAction() == action_;
    state.hotTracked = menu_->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
    state.disabled = !action_->isEnabled();
    // The Computer menu's sides and levels are read as checked or not.
    state.checkable = action_->isCheckable();
    state.checked = action_->isChecked();
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                             : nullptr;
  }

  // A greyed item keeps its action (and so its key binding), which does nothing then.
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name != pressAction() || !isValid() || !action_->isEnabled()) return;
    // Once the screen reader's request has returned: the command may open a modal box.
    QTimer::singleShot(0, action_.data(), [action = action_] {
      // Uses the captured pointer, not this object, which may be gone by the time the timer fires.
      if (action) action->trigger();
    });
  }
  // The AT-SPI key binding: the access key, no path, and the shortcut hint.
  QStringList keyBindingsForAction(const QString&) const override {
    if (!isValid()) return {};
    // Looks before the tab only, so an ampersand in the hint is never taken for the access letter.
    const QString letter = AccessLetter(action_->text().section(u'\t', 0, 0));
    const QString access = letter.isEmpty()
                               ? QString()
                               : QKeySequence(Qt::ALT | QKeySequence(letter)[0].key()).toString();
    const QString hint = text(QAccessible::Accelerator);
    if (access.isEmpty() && hint.isEmpty()) return {};
    // The place in the list carries the meaning, so a missing part stays as an empty string: "&New
    // Game\tN" gives "Alt+N", "", "N".
    return {access, QString(), hint};
  }

 private:
  // Neither is owned here: both pointers turn null when their object is destroyed, and isValid()
  // then fails.
  QPointer<QMenu> menu_;
  QPointer<QAction> action_;
};

QAccessibleInterface* MenuItemFactory(const QString&, QObject* object) {
  auto* action = qobject_cast<QAction*>(object);
  // Null means the factory does not know the object, which leaves unmarked actions to Qt.
  if (!action || !action->property(kMarker).toBool()) return nullptr;
  auto* menu = qobject_cast<QMenu*>(action->parent());
  return menu ? new AccessibleMenuItem(menu, action) : nullptr;
}

}  // namespace

void DescribeAsMenuItem(QAction& action) {
  static bool installed = false;
  if (!installed) {
    installed = true;
    QAccessible::installFactory(MenuItemFactory);
  }
  action.setProperty(kMarker, true);
}
