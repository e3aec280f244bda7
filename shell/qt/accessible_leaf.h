#pragma once

#include <QAccessibleInterface>

// An accessible object with no children and no text a screen reader may set.
class AccessibleLeaf : public QAccessibleInterface {
 public:
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
};
