// SPDX-License-Identifier: MIT
// Tests that the window marks the player to move's turn-panel square steadily, with no blinking,
// exactly while the desktop asks for less motion through any of the keys its settings portal
// gives, following it as it changes, and that the mark reads by lightness on every picture it lies
// on. A fake portal serves the settings on the private session bus the test runs on
// (dbus-run-session), on a connection of its own, as the desktop's would.
#include <QApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QPainter>
#include <QTest>
#include <map>
#include <memory>
#include <utility>

#include "colour_vision.h"
#include "image_checks.h"
#include "layout.h"
#include "motion.h"
#include "pictures.h"
#include "plimo_main.h"
#include "still_window.h"

namespace plimo {
namespace {

constexpr auto kService = "org.freedesktop.portal.Desktop";
constexpr auto kPath = "/org/freedesktop/portal/desktop";
constexpr auto kInterface = "org.freedesktop.portal.Settings";

using Setting = std::pair<QString, QString>;  // namespace and key

// The settings portal's Read and SettingChanged, for the settings it is given.
class FakePortal : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

 public:
  explicit FakePortal(QDBusConnection bus) : bus_(std::move(bus)) {}
  std::map<Setting, QVariant> settings;

  // Changes a setting and tells the bus, as the portal does.
  void Change(const QString& space, const QString& key, const QVariant& value) {
    settings[{space, key}] = value;
    QDBusMessage signal =
        QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
    signal << space << key << QVariant::fromValue(QDBusVariant(value));
    QVERIFY(bus_.send(signal));
  }

 public slots:
  // Answers as the portal's first version does, and later ones still do: the value in a second
  // variant.
  QDBusVariant Read(const QString& space, const QString& key) {
    const auto found = settings.find({space, key});
    if (found == settings.end()) {
      sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                     QStringLiteral("Requested setting not found"));
      return {};
    }
    return QDBusVariant(QVariant::fromValue(QDBusVariant(found->second)));
  }

 private:
  QDBusConnection bus_;
};

using test_support::Tick;

// What differs between the window's green turn-panel square and its picture, with the mark over
// it if asked, or the background if hidden; empty when nothing does.
QString GreenDifferences(PlimoMain& window, bool shown, bool marked) {
  const QRect rect = layout::PanelRect(Player::Green);
  const QImage drawn = window.grab(rect).toImage();
  QImage expected(drawn.size(), QImage::Format_RGB32);
  expected.fill(QColor::fromRgb(kBackground));
  if (shown) expected = RenderPicture(Picture::PawnGreen, window.devicePixelRatioF()).toImage();
  if (marked) {
    QPainter painter(&expected);
    PaintTurnMark(painter);
  }
  return test_support::ComparePixels(drawn, expected).message;
}

}  // namespace

class TurnMarkTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<FakePortal> portal_;
  QDBusConnection portal_bus_{QString()};

  // A shown window whose blink stands still until the test ticks it, once the portal has answered
  // what it asked.
  static std::unique_ptr<PlimoMain> Window() {
    std::unique_ptr<PlimoMain> window = test_support::StillWindow();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    const auto answered = [&] {
      const auto* motion = window->findChild<MotionSetting*>();
      return motion && motion->Answered();
    };
    if (!QTest::qWaitFor(answered, 10000)) return nullptr;
    return window;
  }

 private slots:
  void initTestCase() {
    QVERIFY2(QDBusConnection::sessionBus().isConnected(),
             "no session bus: run the test under dbus-run-session");
    portal_bus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "portal");
    QVERIFY(portal_bus_.isConnected());
    portal_ = std::make_unique<FakePortal>(portal_bus_);
    QVERIFY(portal_bus_.registerObject(kPath, portal_.get(), QDBusConnection::ExportAllSlots));
    QVERIFY(portal_bus_.registerService(kService));
  }

  void init() { portal_->settings.clear(); }

  // Each key as desktops give it, and values that say nothing.
  void keysAsDesktopsGiveThem_data() {
    QTest::addColumn<QString>("space");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("asks");  // 1 less motion, 0 not, -1 nothing said
    const QString appearance = "org.freedesktop.appearance";
    const QString gnome = "org.gnome.desktop.interface";
    const QString kde = "org.kde.kdeglobals.KDE";
    const auto row = [](const char* name, const QString& space, const char* key, QVariant value,
                        int asks) {
      QTest::newRow(name) << space << QString(key) << value << asks;
    };
    row("portal: reduced", appearance, "reduced-motion", QVariant(1u), 1);
    row("portal: no preference", appearance, "reduced-motion", QVariant(0u), 0);
    row("portal: unknown value", appearance, "reduced-motion", QVariant(7u), 0);
    row("portal: wrong type", appearance, "reduced-motion", QVariant("1"), -1);
    row("GNOME: animations off", gnome, "enable-animations", QVariant(false), 1);
    row("GNOME: animations on", gnome, "enable-animations", QVariant(true), 0);
    row("KDE: instant animations", kde, "AnimationDurationFactor", QVariant("0"), 1);
    row("KDE: slower animations", kde, "AnimationDurationFactor", QVariant(2.5), 0);
    row("KDE: not a number", kde, "AnimationDurationFactor", QVariant("fast"), -1);
    row("another key", appearance, "color-scheme", QVariant(1u), -1);
  }
  void keysAsDesktopsGiveThem() {
    QFETCH(QString, space);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(int, asks);
    const std::optional<bool> said = MotionSetting::AsksLessMotion(space, key, value);
    QCOMPARE(said ? int(*said) : -1, asks);
    // Wrapped in a second variant, as the portal's Read answers, it says the same.
    const std::optional<bool> wrapped =
        MotionSetting::AsksLessMotion(space, key, QVariant::fromValue(QDBusVariant(value)));
    QCOMPARE(wrapped, said);
  }

  // Whichever key asks for less motion as the window opens, green's square is marked and stays
  // shown through every tick; when the desktop stops asking, the mark goes and the blink begins.
  void theWindowFollowsTheDesktop_data() {
    QTest::addColumn<QString>("space");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("reduced");
    QTest::addColumn<QVariant>("plain");
    QTest::newRow("portal") << "org.freedesktop.appearance"
                            << "reduced-motion" << QVariant(1u) << QVariant(0u);
    QTest::newRow("GNOME") << "org.gnome.desktop.interface"
                           << "enable-animations" << QVariant(false) << QVariant(true);
    QTest::newRow("KDE") << "org.kde.kdeglobals.KDE"
                         << "AnimationDurationFactor" << QVariant("0") << QVariant("1");
  }
  void theWindowFollowsTheDesktop() {
    QFETCH(QString, space);
    QFETCH(QString, key);
    QFETCH(QVariant, reduced);
    QFETCH(QVariant, plain);
    portal_->settings[{space, key}] = reduced;
    const std::unique_ptr<PlimoMain> window = Window();
    QVERIFY(window);
    QTRY_VERIFY(window->front().ReducedMotion());
    QTRY_COMPARE(GreenDifferences(*window, true, true), QString());
    for (int tick = 0; tick < 3; ++tick) {
      QVERIFY(Tick(*window));
      QCOMPARE(GreenDifferences(*window, true, true), QString());
    }
    portal_->Change(space, key, plain);
    QTRY_VERIFY(!window->front().ReducedMotion());
    QTRY_COMPARE(GreenDifferences(*window, true, false), QString());
    QVERIFY(Tick(*window));
    QCOMPARE(GreenDifferences(*window, false, false), QString());
    // Asked again in the hidden phase: the square comes back at once, marked.
    portal_->Change(space, key, reduced);
    QTRY_COMPARE(GreenDifferences(*window, true, true), QString());
  }

  // With no key asking for less motion, or none there at all, the square blinks.
  void withoutTheWishTheSquareBlinks() {
    for (const bool any : {false, true}) {
      portal_->settings.clear();
      if (any) {
        portal_->settings[{"org.freedesktop.appearance", "reduced-motion"}] = 0u;
        portal_->settings[{"org.gnome.desktop.interface", "enable-animations"}] = true;
      }
      const std::unique_ptr<PlimoMain> window = Window();
      QVERIFY(window);
      QVERIFY(!window->front().ReducedMotion());
      QVERIFY(Tick(*window));
      QCOMPARE(GreenDifferences(*window, false, false), QString());
    }
  }

  // The mark lies on what reads against it by at least 3:1, on every pawn the panel shows, at
  // the window's ratios and far beyond.
  void theMarkReadsOnEveryPanelPicture() {
    const QColor mark = QColor::fromRgb(kTurnMarkColour);
    const double lightness = colour_vision::Luminance(mark);
    for (const Player player : kPlayers) {
      for (const qreal ratio : {1.0, 2.0, 8.0}) {
        const QImage picture = RenderPicture(PawnPicture(player, false), ratio).toImage();
        double worst = 21;
        for (const geometry::Rect& bar : geometry::kTurnMarkBars) {
          const QRect device(qRound(bar.x * ratio), qRound(bar.y * ratio),
                             qRound(bar.width * ratio), qRound(bar.height * ratio));
          for (int y = device.top(); y <= device.bottom(); ++y) {
            for (int x = device.left(); x <= device.right(); ++x) {
              const double under = colour_vision::Luminance(picture.pixelColor(x, y));
              worst = std::min(worst, colour_vision::ContrastRatio(lightness, under));
            }
          }
        }
        QVERIFY2(worst >= 3,
                 qPrintable(QString("%1 at %2: %3:1")
                                .arg(QString::fromUtf8(FactsOf(PawnPicture(player, false)).name))
                                .arg(ratio)
                                .arg(worst)));
      }
    }
  }
};

}  // namespace plimo

QTEST_MAIN(plimo::TurnMarkTest)
#include "turn_mark_test.moc"
