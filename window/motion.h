// SPDX-License-Identifier: MIT
// Whether the player's desktop asks for less motion, followed while the game runs: read from the
// desktop's settings portal on the session bus, in the keys desktops give it there (the portal's
// own reduced-motion preference, GNOME's switch for animations, KDE's animation speed), any of
// them asking for less motion being enough. Without a session bus or a portal, motion is not
// reduced. Nothing here blocks: the answer comes when the portal gives it, and again whenever one
// of the settings changes.
#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace plimo {

class MotionSetting : public QObject {
  Q_OBJECT

 public:
  // Follows the settings portal on `bus`, from now on.
  explicit MotionSetting(const QDBusConnection& bus, QObject* parent = nullptr);

  bool Reduced() const;
  // Whether the portal has answered every read (or failed to), so that Reduced says what it said.
  bool Answered() const { return unanswered_ == 0; }

  // What a setting's value says of motion, for the three keys read: whether it asks for less, or
  // nothing for another key or a value of another type. The portal's reduced-motion is 1 for less
  // (0, or any other number, for no preference); GNOME's enable-animations false, and KDE's
  // AnimationDurationFactor 0, turn animations off.
  static std::optional<bool> AsksLessMotion(const QString& space, const QString& key,
                                            const QVariant& value);

 signals:
  // The answer changed.
  void Changed(bool reduced);

 private slots:
  void SettingChanged(const QString& space, const QString& key, const QDBusVariant& value);

 private:
  // Notes what `value` of the key numbered `source` says, and tells of a change.
  void Note(std::size_t source, const QVariant& value);

  QDBusConnection bus_;
  std::array<bool, 3> asks_{};   // what each key says, false until it is read
  std::array<bool, 3> heard_{};  // a change of the key has come, newer than any read's answer
  int unanswered_ = 0;           // reads the portal has not answered yet
};

}  // namespace plimo
