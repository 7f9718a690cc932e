// SPDX-License-Identifier: MIT
// Reading and following the desktop's wish for less motion through its settings portal (motion.h).
#include "motion.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <algorithm>

namespace plimo {
namespace {

constexpr auto kService = "org.freedesktop.portal.Desktop";
constexpr auto kPath = "/org/freedesktop/portal/desktop";
constexpr auto kInterface = "org.freedesktop.portal.Settings";

struct Source {
  const char* space;
  const char* key;
};
// A row's position is its number everywhere else: it indexes asks_ and heard_ and picks the case
// in AsksLessMotion. Reordering or adding rows means changing those cases and the size of both
// arrays with it.
constexpr std::array<Source, 3> kSources = {{
    {"org.freedesktop.appearance", "reduced-motion"},
    {"org.gnome.desktop.interface", "enable-animations"},
    {"org.kde.kdeglobals.KDE", "AnimationDurationFactor"},
}};

std::optional<std::size_t> SourceOf(const QString& space, const QString& key) {
  for (std::size_t i = 0; i < kSources.size(); ++i) {
    if (space == QLatin1String(kSources[i].space) && key == QLatin1String(kSources[i].key))
      return i;
  }
  return std::nullopt;
}

// The value itself: the portal's first Read wraps it in a second variant, which later versions
// keep for the callers that expect it.
QVariant Unwrapped(QVariant value) {
  // Peels as many layers as there are, so a bare 1 and a 1 inside two variants come out alike.
  while (value.metaType() == QMetaType::fromType<QDBusVariant>())
    value = qvariant_cast<QDBusVariant>(value).variant();
  return value;
}

}  // namespace

MotionSetting::MotionSetting(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus) {
  // With no connection no read is counted, so Answered is true at once and Reduced stays false.
  if (!bus_.isConnected()) return;
  // Subscribed before the reads go out, so that a change made while they are pending is still
  // heard.
  bus_.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
               SLOT(SettingChanged(QString, QString, QDBusVariant)));
  for (std::size_t i = 0; i < kSources.size(); ++i) {
    QDBusMessage read =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << QString::fromLatin1(kSources[i].space) << QString::fromLatin1(kSources[i].key);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(read), this);
    ++unanswered_;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, i](QDBusPendingCallWatcher* answer) {
              // Counted down for errors too, and before Note, so that whoever hears Changed from
              // the last answer already finds Answered true.
              --unanswered_;
              const QDBusPendingReply<QDBusVariant> reply = *answer;
              // A key the portal does not have, or no portal: the key says nothing.
              if (!reply.isError() && !heard_[i]) Note(i, reply.value().variant());
              // Deferred because the watcher is still emitting the signal that runs this.
              answer->deleteLater();
            });
  }
}

bool MotionSetting::Reduced() const {
  return std::find(asks_.begin(), asks_.end(), true) != asks_.end();
}

std::optional<bool> MotionSetting::AsksLessMotion(const QString& space, const QString& key,
                                                  const QVariant& wrapped) {
  const std::optional<std::size_t> source = SourceOf(space, key);
  const QVariant value = Unwrapped(wrapped);
  // An unknown key becomes 3, one past the last row, and falls to the default.
  switch (source.value_or(kSources.size())) {
    case 0:
      // The type is checked first because toUInt would also convert a bool or text, and true would
      // pass for 1.
      if (value.metaType() == QMetaType::fromType<uint>() ||
          value.metaType() == QMetaType::fromType<int>())
        return value.toUInt() == 1;
      return std::nullopt;
    case 1:
      if (value.metaType() == QMetaType::fromType<bool>()) return !value.toBool();
      return std::nullopt;
    case 2: {
      // KDE's portal gives its settings file's entries as they are written there, as text.
      bool number = false;
      // "0" gives true and "0.5" false; text that is no number leaves `number` false and says
      // nothing.
      const double factor = value.toDouble(&number);
      if (number) return factor == 0;
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

void MotionSetting::SettingChanged(const QString& space, const QString& key,
                                   const QDBusVariant& value) {
  const std::optional<std::size_t> source = SourceOf(space, key);
  if (!source) return;
  // Set even if the value turns out unreadable: the read's answer, should it come later, is older
  // and is dropped.
  heard_[*source] = true;
  Note(*source, value.variant());
}

void MotionSetting::Note(std::size_t source, const QVariant& value) {
  // Compares the combined answer, not this key's: if key 0 already asks for less, key 1 joining it
  // emits nothing, and neither does key 0 then withdrawing.
  const bool before = Reduced();
  // A value that says nothing counts as no wish, clearing what the key asked before.
  asks_[source] =
      AsksLessMotion(kSources[source].space, kSources[source].key, value).value_or(false);
  if (Reduced() != before) emit Changed(Reduced());
}

}  // namespace plimo
