#include <gtest/gtest.h>

#include <QApplication>

// The widget tests need an application object for their whole run. Qt's offscreen platform
// unless the environment names another (the real-window run uses xcb under Xvfb); test
// discovery at build time has no display either.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef QUB_TEST_SCALE_FACTOR
  // A test program for a high-DPI screen, whatever the screen.
  qputenv("QT_SCALE_FACTOR", QUB_TEST_SCALE_FACTOR);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
