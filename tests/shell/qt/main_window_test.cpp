#include <gtest/gtest.h>

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <QtMath>
#include <algorithm>

#include "shell/resources/menu_table.h"
#include "tests/shell/qt/running_program.h"
#include "tests/support/app_test_access.h"

namespace {

using qt_testing::RunningProgram;
using qt_testing::WaitUntil;

// qRgb sets the alpha byte to 0xFF, which is why pixels are OR-ed with 0xFF000000 before they are
// compared with these constants.
constexpr QRgb kGrey = qRgb(192, 192, 192);
constexpr QRgb kRed = qRgb(255, 0, 0);

// QRect's bottom() and right() are the last row and column inside the rectangle, hence <=: a
// height of 10 from top 0 gives bottom 9. An empty area counts 0. The area must lie within the
// image, since pixel() is not valid outside it.
int CountColour(const QImage& image, QRgb colour, QRect area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      count += (image.pixel(x, y) | 0xFF000000u) == colour;
    }
  }
  return count;
}

// What the window shows: the board widget painted as it paints itself.
QImage Shown(QtProgram& program) {
  // QImage equality also compares the format, so the grab is brought to RGB32 before tests set it
  // against the back buffer.
  return program.window().board().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(MainWindow, OpensAt100By100With400By400OuterSizeTitledQubWithItsIcon) {
  RunningProgram program;
  ASSERT_TRUE(program.started);
  MainWindow& window = program->window();
  EXPECT_TRUE(WaitUntil([&] { return window.frameGeometry() == QRect(100, 100, 400, 400); }))
      << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
      << window.frameGeometry().width() << "x" << window.frameGeometry().height();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("QUB"));
  EXPECT_FALSE(window.windowIcon().isNull());
  EXPECT_EQ(window.windowIcon().availableSizes().size(), 2);
  // The client area is what the frame and the menu bar leave.
  const QSize client = window.board().size();
  EXPECT_EQ(client.width(), window.width());
  EXPECT_EQ(client.height(), window.height() - window.menuBar()->height());
  EXPECT_EQ(AppTestAccess::view(program->app()).clientWidth, client.width());
  EXPECT_EQ(AppTestAccess::view(program->app()).clientHeight, client.height());
}

TEST(MainWindow, MenuHasItsLabelsAndCommandsInOrderWithRedoGreyedByTheFirstPaint) {
  RunningProgram program;
  ASSERT_TRUE(program.started);
  MainWindow& window = program->window();
  const QList<QAction*> popups = window.menuBar()->actions();
  ASSERT_EQ(popups.size(), static_cast<qsizetype>(res::kMainMenuItems.size()));
  for (int p = 0; p < popups.size(); ++p) {
    const res::MenuPopup& popup = res::kMainMenuItems[static_cast<std::size_t>(p)];
    EXPECT_EQ(popups[p]->text().toStdString(), popup.label);
    const QList<QAction*> items = popups[p]->menu()->actions();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(popup.items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
      const res::MenuItem& item = popup.items[static_cast<std::size_t>(i)];
      EXPECT_EQ(items[i]->text().toStdString(), item.label);
      EXPECT_FALSE(items[i]->isSeparator());
      // The hints are shown, not bound: N, C, U and R are the window procedure's keys.
      EXPECT_TRUE(items[i]->shortcut().isEmpty()) << item.label;
      EXPECT_EQ(items[i], window.menu().Item(item.commandId));
      EXPECT_EQ(items[i]->isEnabled(), item.commandId != cmd::kRedoMove) << item.label;
      EXPECT_EQ(items[i]->isCheckable(), item.kind != res::ItemKind::kPlain) << item.label;
      EXPECT_EQ(items[i]->isChecked(), item.checked) << item.label;
    }
  }
  EXPECT_EQ(popups[0]->menu()->actions()[5]->text(), QStringLiteral("Redo Move\tR"));
  EXPECT_EQ(popups[1]->text(), QStringLiteral("&Computer"));
  EXPECT_EQ(popups[2]->menu()->actions()[1]->text(), QStringLiteral("&About ..."));
  // The levels are one exclusive group, drawn with bullets; the sides are checks of their own.
  QActionGroup* levels = window.menu().Item(cmd::kLevelClassic)->actionGroup();
  ASSERT_NE(levels, nullptr);
  EXPECT_TRUE(levels->isExclusive());
  EXPECT_EQ(levels->actions().size(), 3);
  EXPECT_EQ(window.menu().Item(cmd::kLevelExpert)->actionGroup(), levels);
  EXPECT_EQ(window.menu().Item(cmd::kPlaysRed)->actionGroup(), nullptr);
}

TEST(MainWindow, MenuItemsSendTheirCommandIds) {
  RunningProgram program;
  ASSERT_TRUE(program.started);
  qt_testing::MessageBoxCloser closer;
  App& app = program->app();
  AppTestAccess::session(app).moves().PlayMove(1, 1, true);
  program->window().menu().Item(cmd::kUndoMove)->trigger();
  EXPECT_EQ(AppTestAccess::game(app).state.moveCount, 0);
  EXPECT_TRUE(program->window().menu().Item(cmd::kRedoMove)->isEnabled());
  program->window().menu().Item(cmd::kRedoMove)->trigger();
  EXPECT_EQ(AppTestAccess::game(app).state.moveCount, 1);
  EXPECT_FALSE(program->window().menu().Item(cmd::kRedoMove)->isEnabled());
  program->window().menu().Item(cmd::kExit)->trigger();
  EXPECT_TRUE(program->host().destroyed());
  EXPECT_TRUE(program->host().quitPosted());
  EXPECT_EQ(program->host().exitCode(), 0);
  EXPECT_EQ(program->RunMessageLoop(), 0);  // the quit came first: the loop ends at once
}

TEST(MainWindow, FirstFrameIsTheLightGreyBackgroundWithTheRedTopGridAbove) {
  RunningProgram program;
  ASSERT_TRUE(program.started);
  const QImage shown = Shown(*program);
  const QImage& back = program->host().backBuffer().image();
  ASSERT_EQ(back.size(), program->window().board().size());
  EXPECT_EQ(shown, back);
  const int w = shown.width();
  const int h = shown.height();
  EXPECT_EQ(shown.pixel(0, 0) | 0xFF000000u, kGrey);
  EXPECT_EQ(shown.pixel(w - 1, h - 1) | 0xFF000000u, kGrey);
  // The tilted view puts the top grid and the pyramid in the upper half, the ground grid in
  // the lower; player one is to move, so the lines are red.
  EXPECT_GT(CountColour(shown, kRed, QRect(0, 0, w, h / 2)), 200);
  EXPECT_GT(CountColour(shown, kRed, QRect(0, h / 2, w, h - h / 2)), 100);
  EXPECT_EQ(CountColour(shown, qRgb(0, 0, 255), shown.rect()), 0);
  // The first segment's start, a corner of the top grid, shows red (within a pixel).
  const Vec4& start = AppTestAccess::view(program->app()).segmentList.front().start;
  const QPoint corner =
      qt_testing::Project(AppTestAccess::view(program->app()), start.x, start.y, start.z);
  int redNear = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      redNear += (shown.pixel(corner + QPoint(dx, dy)) | 0xFF000000u) == kRed;
    }
  }
  EXPECT_GT(redNear, 0);
}

// The rectangle of the image where red shows, also blended with the grey at a line's edge.
QRect RedExtent(const QImage& image) {
  QRect found;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qRed(pixel) > 200 && qGreen(pixel) < 150 && qBlue(pixel) < 150) {
        found |= QRect(x, y, 1, 1);
      }
    }
  }
  return found;
}

TEST(MainWindow, ALargerWindowShowsTheBoardLargerAndPlaysThePoleClicked) {
  RunningProgram program;
  ASSERT_TRUE(program.started);
  MainWindow& window = program->window();
  BoardWidget& board = window.board();
  // At the opening size the program's pixels are the window's.
  const QSize opening = board.size();
  EXPECT_EQ(board.displayScale(), 1.0);
  EXPECT_EQ(board.programClient(), opening);
  const QRect openingBoard = RedExtent(Shown(*program));

  window.resize(window.width() + 300, window.height() + 200);
  ASSERT_TRUE(WaitUntil([&] { return board.height() >= opening.height() + 200; }));
  qt_testing::Serve(50);
  const QSize client = board.size();
  const double scale = board.displayScale();
  EXPECT_DOUBLE_EQ(scale, double(std::min(client.width(), client.height())) /
                              std::min(opening.width(), opening.height()));
  // The window procedure sees the client area in its own pixels, covering the window.
  const QSize programClient = board.programClient();
  EXPECT_EQ(programClient,
            QSize(qCeil(client.width() / scale - 1e-9), qCeil(client.height() / scale - 1e-9)));
  EXPECT_EQ(AppTestAccess::view(program->app()).centerX, programClient.width() / 2);
  EXPECT_EQ(AppTestAccess::view(program->app()).centerY, programClient.height() / 2);
  const QImage& buffer = program->host().backBuffer().image();
  EXPECT_GE(buffer.width(), client.width());
  EXPECT_GE(buffer.height(), client.height());
  const QImage shown = Shown(*program);
  EXPECT_EQ(shown.pixel(client.width() - 1, client.height() - 1) | 0xFF000000u, kGrey);
  // The board grows by the scale and keeps its share of the smaller side, in the middle.
  const QRect grown = RedExtent(shown);
  EXPECT_NEAR(grown.width(), openingBoard.width() * scale, 2 * scale);
  EXPECT_NEAR(grown.height(), openingBoard.height() * scale, 2 * scale);
  EXPECT_NEAR(grown.center().x() - client.width() / 2,
              (openingBoard.center().x() - opening.width() / 2) * scale, scale + 1);
  EXPECT_NEAR(grown.center().y() - client.height() / 2,
              (openingBoard.center().y() - opening.height() / 2) * scale, scale + 1);

  // A click at a pole's point as the window shows it plays that pole.
  const QPoint pole = qt_testing::PolePoint(AppTestAccess::view(program->app()), 3, 0);
  QTest::mouseClick(&board, Qt::LeftButton, Qt::NoModifier,
                    QPoint(int((pole.x() + 0.5) * scale), int((pole.y() + 0.5) * scale)));
  EXPECT_EQ(AppTestAccess::game(program->app()).board[CellIndex(3, 0, 0)], 1);
  EXPECT_EQ(AppTestAccess::game(program->app()).state.moveCount, 1);

  // Back at the opening size, the picture is the program's pixel for pixel again.
  window.resize(window.width() - 300, window.height() - 200);
  ASSERT_TRUE(WaitUntil([&] { return board.size() == opening; }));
  EXPECT_EQ(board.displayScale(), 1.0);
}

TEST(MainWindow, ClosingTheWindowDestroysItAndQuitsWithCodeZero) {
  RunningProgram program;
  ASSERT_TRUE(program.started);
  program->window().close();
  EXPECT_TRUE(program->host().destroyed());
  EXPECT_TRUE(program->host().quitPosted());
  EXPECT_EQ(program->host().exitCode(), 0);
  // Destroying the window also empties the back buffer, so a null image shows that the teardown
  // ran.
  EXPECT_TRUE(program->host().backBuffer().image().isNull());
}

// In the real X server: the screen shows what the back buffer holds. With QUB_SCREENSHOT
// set, the window as it stands on the screen is saved there (docs/screenshot.png).
TEST(RealWindow, ScreenShowsTheBackBuffer) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs a real X server";
  }
  RunningProgram program;
  ASSERT_TRUE(program.started);
  App& app = program->app();
  qt_testing::MessageBoxCloser closer;
  for (const auto& [x, y] :
       {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 1}, {0, 3}, {3, 0}, {2, 1}, {0, 0}, {3, 3}}) {
    AppTestAccess::session(app).moves().PlayMove(x, y, true);
  }
  AppTestAccess::view(app).DragRotate(-20, 12);
  AppTestAccess::renderer(app).RenderFrame(true);
  qt_testing::Serve(300);
  QWindow* handle = program->window().windowHandle();
  ASSERT_NE(handle, nullptr);
  const QPoint origin = program->window().board().mapToGlobal(QPoint(0, 0));
  const QSize client = program->window().board().size();
  const QImage screen = handle->screen()
                            ->grabWindow(0, origin.x(), origin.y(), client.width(), client.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(screen, program->host().backBuffer().image());
  if (const QByteArray path = qgetenv("QUB_SCREENSHOT"); !path.isEmpty()) {
    const QRect frame = program->window().frameGeometry();
    const QImage shot = handle->screen()
                            ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                            .toImage();
    EXPECT_TRUE(shot.save(QString::fromLocal8Bit(path)));
  }
}

}  // namespace
