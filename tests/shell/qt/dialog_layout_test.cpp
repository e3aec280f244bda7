/*
 * Checks the template dialogs and the message box for faults that depend on the desktop's font and
 * style. The first test measures each piece of static text against the rectangle it is given. The
 * second installs a style that asks for icons on dialog buttons, then looks for icons on the Help
 * dialog's button and on the button of a real message box.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <memory>

#include "shell/qt/static_text.h"
#include "shell/qt/template_dialog.h"
#include "shell/resources/dialog_templates.h"
#include "tests/shell/qt/running_program.h"

namespace {

// Every static text of both templates, laid out in the dialog's font with word wrap and the
// control's tab stops, lies whole inside its control: no line is wrapped out of sight.
TEST(DialogLayout, EveryStaticTextFitsItsControl) {
  for (const res::DialogTemplate* dialogTemplate : res::kDialogTemplates) {
    TemplateDialog dialog(*dialogTemplate, nullptr);
    std::vector<StaticText::Piece> texts;
    // dynamic_cast: StaticText has no meta-object of its own for findChildren to tell it by.
    std::vector<const StaticText*> widgets;
    for (const QWidget* child : dialog.findChildren<QWidget*>()) {
      if (const auto* text = dynamic_cast<const StaticText*>(child)) widgets.push_back(text);
    }
    ASSERT_EQ(widgets.size(), 1u) << dialogTemplate->id;
    const StaticText& widget = *widgets.front();
    texts = widget.pieces();
    // Each comparison adds 0 or 1, so this counts the template's static text controls; the one
    // widget must hold a piece for each of them.
    std::size_t expected = 0;
    for (const res::DialogControl& control : dialogTemplate->controls) {
      expected += control.kind == res::ControlKind::kStaticText;
    }
    ASSERT_EQ(texts.size(), expected) << dialogTemplate->id;
    for (const StaticText::Piece& text : texts) {
      // The wrap width is the piece's own width. Text that needs more lines makes the rectangle
      // taller than the piece, and a word too long to wrap makes it wider, so both sides are
      // checked.
      const QRect needed =
          QFontMetrics(widget.font())
              .boundingRect(QRect(QPoint(0, 0), text.place.size()),
                            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs,
                            text.text, widget.tabStopDistance());
      EXPECT_LE(needed.width(), text.place.width()) << text.text.toStdString();
      EXPECT_LE(needed.height(), text.place.height())
          << widget.font().family().toStdString() << " " << widget.font().pointSize() << ": "
          << text.text.toStdString();
    }
  }
}

// A desktop theme that puts icons on dialog buttons.
class IconButtonsStyle : public QProxyStyle {
 public:
  IconButtonsStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

struct ThemeWithButtonIcons {
  // The style is remembered by name because setStyle deletes the application's old style, which
  // would leave a pointer dangling. The member is initialised before the body replaces the style.
  ThemeWithButtonIcons() : previous(QApplication::style()->name()) {
    QApplication::setStyle(new IconButtonsStyle);
  }
  ~ThemeWithButtonIcons() { QApplication::setStyle(previous); }
  QString previous;
};

TEST(DialogButtons, OkAndDoneShowTextOnlyWhateverTheTheme) {
  // Declared first, so the style is in place before any dialog is built and is put back only after
  // they are destroyed.
  ThemeWithButtonIcons theme;
  TemplateDialog help(res::kHelpDialog, nullptr);
  const QList<QPushButton*> buttons = help.findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 1);
  EXPECT_EQ(buttons[0]->text(), QStringLiteral("Done"));
  EXPECT_TRUE(buttons[0]->icon().isNull());

  qt_testing::RunningProgram program;
  ASSERT_TRUE(program.started);
  bool sawBox = false;
  bool iconFree = false;
  // ShowMessage does not return until its box is closed, so the check is queued beforehand and
  // runs inside the box's event loop. It stores its findings in flags and then clicks the button
  // to let ShowMessage return.
  QTimer::singleShot(50, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    sawBox = true;
    iconFree = box->buttons().size() == 1 && box->buttons()[0]->icon().isNull();
    box->buttons()[0]->click();
  });
  program->host().ShowMessage("Saved");
  EXPECT_TRUE(sawBox);
  EXPECT_TRUE(iconFree);
}

}  // namespace
