#include "shell/qt/qt_preferences.h"

#include <QSettings>
#include <QString>

namespace {

constexpr char kKey[] = "computer/choices";

QSettings UserSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QUB"),
                   QStringLiteral("qub"));
}

}  // namespace

std::optional<std::string> QtPreferences::Read() {
  const QVariant value = UserSettings().value(QLatin1String(kKey));
  if (!value.isValid()) return std::nullopt;
  return value.toString().toStdString();
}

void QtPreferences::Write(std::string_view text) {
  QSettings settings = UserSettings();
  settings.setValue(QLatin1String(kKey),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  // Written now, not when the settings object happens to go: a crash keeps the choice.
  settings.sync();
}
