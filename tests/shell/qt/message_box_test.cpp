#include "shell/qt/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <string>

#include "tests/shell/qt/running_program.h"

namespace {

struct ShownBox {
  bool seen = false;
  QSize size;
  int leftMargin = -1;   // blank columns between the box's left edge and the text
  int rightMargin = -1;  // and between the text and the right edge
};

bool Ink(QRgb pixel) {
  return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 3 * 128;
}

// The box as it is drawn: its size, and where the text's ink lies across the text's band.
ShownBox Measure(QMessageBox& box) {
  ShownBox shown;
  shown.seen = true;
  shown.size = box.size();
  const QImage image = box.grab().toImage();
  const QLabel* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!text) return shown;
  const int top = text->geometry().top();
  const int bottom = text->geometry().bottom();
  int first = image.width();
  int last = -1;
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!Ink(image.pixel(x, y))) continue;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  if (last < 0) return shown;
  shown.leftMargin = first;
  shown.rightMargin = image.width() - 1 - last;
  return shown;
}

TEST(MessageBox, TextCentredBetweenEqualMarginsInABoxWideEnoughForItsCaption) {
  qt_testing::RunningProgram program;
  ASSERT_TRUE(program.started);
  for (const char* text : {"Saved", "Couldn't Load", "The Game Has been won", "Watch mode over"}) {
    ShownBox shown;
    QTimer::singleShot(50, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      shown = Measure(*box);
      box->button(QMessageBox::Ok)->click();
    });
    program->host().ShowMessage(text);
    ASSERT_TRUE(shown.seen) << text;
    EXPECT_GE(shown.size.width(), MessageBox::kMinimumWidth) << text;
    EXPECT_GT(shown.leftMargin, 0) << text;
    EXPECT_NEAR(shown.leftMargin, shown.rightMargin, 1) << text;
  }
}

}  // namespace
